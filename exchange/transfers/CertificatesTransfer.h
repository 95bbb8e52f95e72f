#pragma once
// The transfer of the income year's wages and fee withholdings of the open taxpayer into the
// certificates product's database.

#include <QString>
#include <cstdint>

// True when another user has the open taxpayer open in the certificates product.
bool ContribTomadoEnCertificados();
// Runs the transfer; texto receives what to show.
void TraspasaACertificados(QString& texto);
// Whether the book (4 wages, 5 fees) of the income year has rows to transfer; False for another
// origin than this program's (2) or when the income year's books cannot be opened.
bool HayDatosTraspaso(int16_t origen, int16_t libro);
bool AbreLibrosTraspaso();
void CierraLibrosTraspaso();
// The menu command: the in-use check, the transfer and its message.
void ExportaACertificados();

namespace vt::exchange {
// The binding of the income year's books: its own alias, never the period's "Nol".
inline constexpr const char* kAliasLibrosTraspaso = "NolCertificados";
} // namespace vt::exchange
