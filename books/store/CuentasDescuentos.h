#pragma once
// Charge and credit accounts and payroll discounts of the definitions database ("DefL"), and
// the older credit accounts of the books database ("Nol").

#include <QString>
#include <cstdint>

namespace vt::db {
class Recordset;
}

// Account selection: type 1 charge / 2 credit, purchase kind (type 1 only, 0 any), origin 1
// national, 2 imported/exported, 3 receipts, any other no flag.
int16_t HayCuentasTipo(int16_t tipo, int16_t tipoCargo, int16_t origen);
bool AbrirCuentas(vt::db::Recordset& rs, int16_t tipo, int16_t tipoCargo, int16_t origen, QString& error);
bool ExisteCuentaTipo(const QString& numero, int16_t tipo, int16_t tipoCargo, int16_t origen);
QString NumeroCuenta(int32_t clave);
QString NombreCuenta(int32_t clave);
int32_t NumItemCuenta(const QString& numero);

bool HayDescuentos();
bool HayCodigoDescuento(int32_t codigo);
int32_t CodigoDescuento(int32_t clave);
QString DescripcionDescuento(int32_t clave);
int32_t NumItemDescuento(int32_t codigo);
bool AbrirDescuentos(vt::db::Recordset& rs);

bool ExisteCuentaAbono(const QString& numero);
// Whether the credit account numbered `numero` may be used for a sale kind (0 national documents,
// 1 export documents, 2 receipts and returns), setting `clave` to its item when it may.
bool VerificaCuentaAbono(int32_t& clave, const QString& numero, int16_t tipoVenta);
