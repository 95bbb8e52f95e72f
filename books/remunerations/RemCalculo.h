#pragma once
// The arithmetic and checks of the employee-month entry: the monthly caps in pesos, the
// recalculation of the dependent amounts (CalculaMontos), the 3 % loan proposal, the check of one
// amount field as it is left (ValidaMontoCampo), the checks before accept (ValidaAceptar) and the
// save (GrabaRemuneracion).
//
// The entry dialog keeps its field values in a CamposRem and the period's switches in a
// ContextoRem read once from the session, so these run and are tested without a window. Amounts
// are read rounded to whole pesos (Redondear) unless a rule says otherwise.

#include "books/remunerations/RegRem.h"

#include <QString>
#include <cstdint>

// The values of the entry dialog's fields, by the fields' names.
struct CamposRem {
    double TnoTotHaber = 0;
    double TnoTotHabTrib = 0;
    double TnoTotHabNoTrib = 0;
    double TnoImponiblePrev = 0;
    double TnoCotizSalud = 0;
    double TnoCotizPension = 0;
    double tnoDepoyCotiza = 0;
    double tnoSeguroDesPer = 0;
    double tnoSeguroDesEmp = 0;
    double TnoGratificacionZF = 0;
    double TnoBaseImponible = 0;
    double TnoImptoUnico = 0;
    double TnoMayRetSolicitada = 0;
    double TnoOtrosDctos = 0;
    double TnoLiquido = 0;
    double TnoCotizAdicio = 0;
    double TnoCotizMutual = 0;
    double TnoPrestamo = 0;
    // Single-tax panel: tax before credits, the two donation credits, definitive tax.
    double tnoBase = 0;
    double tnoCred = 0;
    double tnoCred751 = 0;
    double tnoDef = 0;
    QString TxtImpSug; // suggested single tax
    bool chkAcogido = false;
    bool ChkPrestamo = false;
    // Navigation switch of TnoOtrosDctos: on when the amount comes from the other-discounts dialog.
    bool navegarOtrosDctos = false;
    QString trtRutEmp;         // the RUT as the field shows it
    QString rutPlano;          // the field's value in the plain nine-character form
    bool rutBloqueado = false; // set once a save has fixed the row's RUT
    QString tglNombre;
    QString tglDato;
    int CmbServicio = -1; // chosen item, -1 none
    // The three earnings totals as last seen by CalculaMontos.
    double ndUltTotalHaber = 0;
    double ndUltTotalHaberTrib = 0;
    double ndUltTotalHaberNoTrib = 0;
};

// The period's switches and values the rules read.
struct ContextoRem {
    int16_t anio = 0; // books session year
    int16_t mes = 0;  // books session month
    QString periodo;  // working period "YYYYMM"
    bool totalizado = false;
    bool soloLectura = false;
    int32_t sucursal = 1;
    double uf = 0;           // UF of the month; 0 when none is known
    double utm = 0;          // single-tax UTM of the month
    double topePrevUF = 0;   // social-security cap in UF (used from 2012)
    double topeSeguroUF = 0; // insurance cap in UF (used from 2012)
};

struct TopesRem {
    double TopeImponibleMes = 0;
    double TopeSeguroMes = 0;
    double TopeSaludMes = 0;
    QString TopeSaludTexto;
    // Deductions from the single-tax base in detailed entry.
    double topeDeduccionSalud = 0;
    double topeDeduccionAPV = 0;
    double topeDeduccionSeguro = 0;
};

namespace vt::books {
// The session's context: books session year, month, establishment and entry type, the UF of the
// month (0 when the month has none) and the caps in UF of the working period.
ContextoRem remContextFromSession();
TopesRem remCaps(const ContextoRem& ctx);
// Contract-type codes behind the items of CmbServicio for the period.
QStringList remServiceCodes(const QString& periodo);
} // namespace vt::books

void CalculaMontos(CamposRem& c, RegRem& reg, const ContextoRem& ctx);
void CalcPrestamo20(CamposRem& c, const ContextoRem& ctx);
// nCampo 1 TnoImponiblePrev, 2 TnoCotizSalud, 3 TnoCotizPension, 4 TnoGratificacionZF,
// 5 TnoImptoUnico, 6 TnoMayRetSolicitada, 7 TnoOtrosDctos. False: the field was corrected and
// gMensaje says why. bPreguntar lets it ask before some adjustments.
bool ValidaMontoCampo(CamposRem& c, const ContextoRem& ctx, int16_t nCampo, bool bPreguntar);
// False with gMensaje and `foco` the name of the field to focus ("" to leave the focus).
bool ValidaAceptar(CamposRem& c, const ContextoRem& ctx, QString& foco);
// The single-tax panel: the definitive tax from the tax before credits and the credits (the
// Art. 8 credit from 201410).
void ReCalc(CamposRem& c, const ContextoRem& ctx);
// Fills the panel when it opens: a tax typed or recomputed outside it becomes the tax before
// credits.
void abrePanelImpUnico(CamposRem& c, const RegRem& reg, const ContextoRem& ctx);
// Leaving credit 1 (tnoCred) or 2 (tnoCred751): credits above the tax are cut, with the warning
// in `aviso` (empty when nothing was cut); then ReCalc.
void validaCreditoImpUnico(CamposRem& c, RegRem& reg, const ContextoRem& ctx, int nCredito, QString& aviso);
void aceptaPanelImpUnico(CamposRem& c, RegRem& reg, QString& aviso);
void cancelaPanelImpUnico(CamposRem& c, RegRem& reg, const ContextoRem& ctx, QString& aviso);

// Saves the row (person, row, uncoded discount row, code 49 when totalized). Shows its own
// messages; on success the key is in gIdRegistro and reg.nlNumItem. `foco` names the field to
// focus after a refusal.
bool GrabaRemuneracion(CamposRem& c, RegRem& reg, const ContextoRem& ctx, QString& foco);
