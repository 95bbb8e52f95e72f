#pragma once
// The taxpayer collection: Contribuyente items keyed by their id in decimal digits, filled from
// the administration database one query per method. Fills append to mCol (a second fill on the
// same list stops at its first taxpayer already held); none lists the reserved taxpayer 2589.
// Each item carries the regime (from 2018) and the type (from 2021) of the program year.
//
// A fill reports its own failure (the database's text, critical icon, program title) and keeps
// the items added before it; callers tell an empty or failed fill by Count().

#include "admin/AdminCollection.h"
#include "admin/Contribuyente.h"
#include "platform/db/DbError.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>

namespace vt::db {
class Recordset;
}
namespace vt::admin {
class AdminOperation;
}

class ListContribuyente : public vt::admin::AdminList<Contribuyente> {
public:
    ListContribuyente();
    ~ListContribuyente();

    // The older edition's Add makes no yearly look-up: the item keeps the type passed in.
    vt::admin::Edition edicion = vt::admin::Edition::Current;

    // Not deleted taxpayers. TipoCond exactly "RUT": NC_RUT equals TxtCond; otherwise the names
    // contain it. Ordenado_POR "NC_RUT" (blanks around allowed): RUT order; otherwise name order.
    // Campos_a_Mostrar takes no part: whole rows are read.
    void Contribuyentes(const QString& Campos_a_Mostrar = QString(), const QString& TxtCond = QString(),
                        const QString& TipoCond = QString(), const QString& Ordenado_POR = QString());
    void ContribuyenteID(int32_t ID_CONTRIB);
    void ContribuyentesEliminados(const QString& Campos_a_Mostrar = QString(), const QString& TxtCond = QString(),
                                  const QString& TipoCond = QString(), const QString& Ordenado_POR = QString());
    // Taxpayers linked to the product; ANIO 0 or less: every year; Estado below 0: every state.
    void ContribuyenteProd(int32_t ID_PROD, int16_t ANIO, int16_t Estado);
    // Appends "short name (30 characters)" + dotted RUT to ControlDestino for each taxpayer of the
    // product, year and state, assigned to some user, whose RUT or short name begins with Bsq.
    void ContribuyenteProd_Bsq(int32_t ID_PROD, int16_t ANIO, int16_t Estado, const QString& Bsq,
                               const std::function<void(const QString&)>& ControlDestino);
    // Taxpayers linked to the first product and assigned to at least one user, once each.
    void ContribuyenteProd2(int32_t ID_PROD1, int32_t ID_PROD2, int32_t ID_PROD3, int16_t ANIO, int16_t Estado);
    void ContribuyenteUsr(int32_t Id_Usuario, int16_t Estado);
    void ContribuyenteUsr_SinAsig(int32_t Id_Usuario);
    void ContribuyenteProdUsr(int32_t ID_PROD, int16_t ANIO, int32_t Id_Usuario);
    // Taxpayers not deleted, the reserved one left out; 0 after a failure.
    int32_t Total_Contribuyentes();

    // Appends a copy of valores with the regime and type of the program year; null when the key
    // is already held or a yearly look-up failed (lastError() says which).
    std::shared_ptr<Contribuyente> Add(const Contribuyente& valores, const QString& sKey = QString());
    // The taxpayer's type / regime of a year; 0 when there is none (or after a failure, in
    // lastError()).
    int32_t TipoContribuyenteRela(int32_t ID_CONTRIB, int16_t ANIO);
    int32_t Regimen(int32_t ID_CONTRIB, int16_t ANIO);

    const vt::db::Error& lastError() const { return lastError_; }

private:
    void fill(const QString& sql, const QVariantList& params);
    // One operation (kept in fillOp_ meanwhile), the statement, perRow for each row until it
    // fails; a failure is reported.
    void eachRow(const QString& sql, const QVariantList& params,
                 const std::function<bool(const vt::db::Recordset&, vt::db::Error&)>& perRow);
    bool addRow(const vt::db::Recordset& rs, vt::db::Error& err);
    int32_t yearly(const QString& sql, int32_t idContrib, int16_t anio);

    vt::admin::AdminOperation* fillOp_ = nullptr;
    vt::db::Error lastError_;
    QString sql_;
};
