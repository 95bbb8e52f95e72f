#pragma once
// Session start, the working folders and the accessors of the open taxpayer's settings.

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

void FijaCarpetas();
// Archives the in-use marks once a month, finds the product id and logs the user in; ends the
// program when the product is not registered, there are no users or the login window closes
// without a user.
void IniciaSesion();
// The taxpayer's "ESTADO" setting followed by a tab; "En Proceso" + tab when it has none.
QString TextoEstadoDeclaracion(int32_t idContribuyente);
// Checks the state's item of the main window's declaration-state menu and stores its caption.
void FijaEstadoDeclaracion(int16_t estado);
// 1 under the 14 bis regime, 2 not, 3 not stated (gRegimen14Bis untouched).
uint8_t LeeRegimen14Bis();
double ValorRepresentante();
bool TieneRepresentante();
bool AsignaRepresentante();
// The setting of that name as a number; 99 (and the setting created as "0") when absent.
int16_t LeeConstanteContribProd(const QString& nombre);
void CargaFichaContribuyente();
QString ClaseTipoContribuyente(int16_t idTipo);
// A key of an INI file, at most 99 characters; empty when missing.
QVariant LeeIni(const QString& archivo, const QString& seccion, const QString& clave);
// Enter and Backspace move the focus on as Tab does.
void EnterComoTab(int16_t keyCode);

namespace vt::admin {
// The captions of the declaration states 0, 1 and 2.
QString declarationStateCaption(int estado);
} // namespace vt::admin
