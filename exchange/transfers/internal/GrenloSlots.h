#pragma once
// The totals ranuras of the transfer from the accounting product: every document of the month is
// summed into the slot of its key (book kind, document class, document type), and the document
// counters of the Form 29 are raised on the way. Nothing here reads or writes a database: the
// documents come in through DocumentoGrenlo, so the sums can be checked row by row.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <vector>

// One key of the transfer and its sums (yes/no fields hold -1 or 0).
struct SlotTotales {
    int16_t nTipoLibro = 0; // 1 purchases, 2 sales, 3 withholdings
    int16_t nClaseDoc = 0;
    double ndCantDoc = 0;
    int16_t nTipoDoc = 0;
    QString sFecha;
    double ndTotNeto = 0;
    double ndNetoOtros = 0, ndNetoActFijo = 0, ndNetoRealizable = 0, ndNetoGastos = 0;
    double ndTotExento = 0;
    double ndExentoRealizable = 0;
    double ndIVA = 0;
    double ndIvaOtros = 0, ndIvaActFijo = 0, ndIvaRealizable = 0, ndIvaGastos = 0;
    double ndTotOtrosImpto = 0;
    double ndTotIvaRetenido = 0;
    double ndIVAIrrecuperable = 0;
    double ndIvaIrreOtros = 0, ndIvaIrreActFijo = 0, ndIvaIrreRealizable = 0, ndIvaIrreGastos = 0;
    double ndIvaRetPar = 0, ndIvaRetTot = 0;
    double ndTotDocumen = 0;
    int16_t bNula = 0, bDocE = 0, bINMUEBLE = 0, bDocSuper = 0, bDelGiro = 0;
    double ndRebaja65 = 0, ndRetMargCom = 0;
    double ndImptoPisLic = 0, ndImptoVinCham = 0, ndImptoCerveza = 0, ndImptoBebAnalc = 0;
    double ndImptoAdicAlfom = 0, ndImptoAdicPirot = 0, ndImptoCarne = 0, ndImptoHarina = 0;
    double ndIlaBebAnalc = 0, ndImpJoyas = 0, ndImptoDiesel = 0, ndImptoDieTransp = 0;
    double ndImptoBebAnalcAltoAzucar = 0;
    QString sDescrip;
    double ndNumDocDesde = 0, ndNumDocHasta = 0;
    double ndMontoBruto = 0, ndImptoRetenido = 0;
};

// The document counters of one transfer (written as the month's values of books 3 and 4).
struct ContadoresTraspaso {
    int32_t gNumDocElec = 0, gNumDocAfeSin = 0, gNumDocImpSin = 0, gNumDocExeSin = 0, gNumDocFacturas = 0;
    int32_t gNumDocAfeSinSinIrrec = 0, gNumDocFcc = 0, gNumDocFacAct = 0, gNumDocNCrTot = 0, gNumDocNDeTot = 0;
    int32_t gNumDocImpEsp = 0, gNumDocImpAct = 0, gNumDocNDFcc = 0, gNumDocNCFcc = 0, gNumDocFcSuper = 0;
    int32_t gNumDocFcINMUEBLE = 0;
    int32_t gCantFormImpExento = 0;
    double gNumDoc585 = 0, gNumDoc586 = 0, gNumDoc586BOL = 0, gNumDoc714 = 0, gNumDoc515 = 0, gNumDoc716 = 0;
    double gNumDoc110 = 0, gNumDoc512 = 0, gNumDoc509 = 0, gNumDoc733 = 0, gNumDoc516 = 0, gNumDoc500 = 0;
    double gNumDoc503 = 0, gNumDoc763 = 0;
};

namespace vt::exchange {

// A document row of the staging database, read by column name (without regard to case).
class DocumentoGrenlo {
public:
    virtual ~DocumentoGrenlo() = default;
    virtual bool tiene(const QString& columna) const = 0;
    virtual QVariant valor(const QString& columna) const = 0;
};

// A document given as column values (tests, and rows copied out of a query).
class DocumentoEnMapa : public DocumentoGrenlo {
public:
    explicit DocumentoEnMapa(QVariantMap valores);
    bool tiene(const QString& columna) const override;
    QVariant valor(const QString& columna) const override;

private:
    QVariantMap valores_; // keys folded to lower case
};

// The ranuras and counters of the transfer in progress. Slots keep the order in which their keys
// first appeared; there is no limit on their number.
struct TraspasoGrenlo {
    std::vector<SlotTotales> ranuras;
    ContadoresTraspaso contadores;
};
TraspasoGrenlo& traspaso();

// A document that cannot be summed (a Null or non-numeric amount, a missing column, a type out of
// range): the run-time error number and text the message reports.
struct FalloDocumento {
    int numero = 0;
    QString descripcion;
    bool ok() const { return numero == 0; }
};

} // namespace vt::exchange

// Empties the ranuras of the transfer in progress.
void VaciaSlotsTotales();
// Index (0-based) of the slot of the key, or -1 when it is new. Book kind 1: a searched type 7
// with a slot already taken is counted in gCantFormImpExento and searched as 6 (tipoDoc changes).
int BuscaSlotTotales(int16_t nClaseDoc, int16_t& tipoDoc, int16_t nTipoLibro);
// Adds the document into the slot of its key (created when new). Book kinds other than 1, 2 and
// 3 change nothing. A document that cannot be summed changes nothing and fills fallo.
void AcumulaDocumentoGrenlo(int16_t nTipoLibro, int16_t nClaseDoc, const vt::exchange::DocumentoGrenlo& doc,
                            const QDate& fecha, vt::exchange::FalloDocumento& fallo);
// The class of a purchases (TipoLib 1) or sales (2) document; flags compare exactly with "S".
int16_t ClaseDocumento(const vt::exchange::DocumentoGrenlo& doc);
int16_t ClaseDocumentoPorMonto(int16_t base, const vt::exchange::DocumentoGrenlo& doc);
// Zeroes every counter of the transfer in progress.
void ReiniciaContadores();
