#pragma once
// The taxpayer data window's rules: the texts it shows from the administration database and the
// Art. 14 bis choice ("14BIS" of the taxpayer for every product).

#include <QString>
#include <cstdint>

namespace vt::shell::empresa {

// A RUT with a dash as the administration database keeps it, in the dotted form NN.NNN.NNN-D
// (left-padded with "0"); empty for an empty text.
QString rutMostrado(const QString& rut);
// The activity box: the code trimmed and padded to eight characters, then the description.
QString textoActividad(const QString& codigo, const QString& descripcion);
// The taxpayer's "14BIS" for every product: false when there is none, else its value.
bool lee14Bis(int32_t idContrib, int& valor);
// Stores the choice and, only once it is stored, the open taxpayer's flag; false when the store
// failed (the reason shown by the administration layer).
bool guarda14Bis(int32_t idContrib, bool acogido);
// The legal representative's ID_REP: the last "REPRESENTANTE" setting of the product; 0 for none.
int32_t idRepresentante(int32_t idContrib, int32_t idProducto);

} // namespace vt::shell::empresa
