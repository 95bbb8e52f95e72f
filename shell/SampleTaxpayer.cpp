// The installation's sample taxpayer, "COMERCIAL LOS AROMOS": a company with every datum the office's first
// declaration reads, so that a period opens, its books and pages work and the Form 29 upload file is
// written without the office completing anything first.

#include "shell/SampleTaxpayer.h"

#include "admin/AdminOperation.h"
#include "admin/Comuna.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/Producto.h"
#include "admin/Rep_Legal.h"
#include "common/Rut.h"
#include "session/Period.h"

namespace vt::shell {

namespace {

// The release year: the catalogues and yearly relations the program reads are this year's.
constexpr int16_t kAnio = 2021;

// What the office would have typed in the administration console for its first taxpayer.
constexpr const char* kNomCorto = "COMERCIAL LOS AROMOS";
constexpr const char* kRazonSocial = "COMERCIAL LOS AROMOS LIMITADA";
constexpr const char* kCalle = "AVENIDA LOS AROMOS";
constexpr const char* kNumero = "1450";
constexpr const char* kCiudad = "SANTIAGO";
constexpr const char* kGiro = "COMERCIO AL POR MENOR";
constexpr const char* kCodArea = "2";
constexpr const char* kFono = "26345120";
// Region and commune of the catalogues of the release year (the Metropolitan region is 13).
constexpr int32_t kRegion = 13;
constexpr const char* kRegionNombre = "13 Metropolitana";
constexpr const char* kComunaCodigo = "13101";
constexpr const char* kComunaNombre = "SANTIAGO CENTRO";
constexpr const char* kActividadCodigo = "477399";
constexpr const char* kActividadDescripcion =
    "VENTA AL POR MENOR DE OTROS PRODUCTOS EN COMERCIOS ESPECIALIZADOS N.C.P.";
// A limited company: the first type of the taxpayer-type catalogues.
constexpr int32_t kTipo = 1;
constexpr const char* kTipoDescripcion = "Sociedad de Responsabilidad Limitada";
struct Persona {
    const char* rut; // the RUT number, eight digits; the check digit is computed
    const char* nombre;
    const char* paterno;
    const char* materno;
};
constexpr Persona kContador{"15432876", "PEDRO", "SOTO", "VERA"};
constexpr Persona kRepresentante{"12345678", "ANA MARIA", "ROJAS", "FUENTES"};

QString text(const char* s) { return QString::fromUtf8(s); }

// "12345678-5": the form the administration console stores a person's RUT in.
QString rutConGuion(const char* numero) { return text(numero) + QLatin1Char('-') + DigitoVerificador(text(numero)); }

class Writer {
public:
    explicit Writer(QString& error) : error_(error) { op_.quiet(); }

    bool open()
    {
        if (op_.open())
            return true;
        return fail();
    }
    // The first column of the first row, Null when there is none.
    QVariant value(const QString& sql, const QVariantList& params)
    {
        const QVariant v = op_.db().scalar(sql, params, op_.err);
        return op_.err.ok() ? v : QVariant();
    }
    bool execute(const QString& sql, const QVariantList& params)
    {
        return op_.db().execute(sql, params, op_.err) || fail();
    }
    qlonglong lastId() { return op_.db().lastInsertId(); }
    bool ok() const { return op_.err.ok(); }
    bool fail()
    {
        if (error_.isEmpty())
            error_ = op_.err.text.isEmpty() ? QStringLiteral("No se pudo completar el contribuyente de ejemplo.")
                                            : op_.err.text;
        return false;
    }

private:
    QString& error_;
    vt::admin::AdminOperation op_;
};

struct Catalogues {
    int32_t region = 0;
    int32_t comuna = 0;
    int32_t actividad = 0;
};

// The sample's rows of the catalogues, each added only when the catalogue lacks it.
bool layOutCatalogues(Writer& w, Catalogues& c)
{
    if (w.value(QStringLiteral("SELECT COUNT(*) FROM ADM_REGION WHERE ID_REGION = ?"), {kRegion}).toInt() == 0
        && !w.execute(QStringLiteral("INSERT INTO ADM_REGION (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN) "
                                     "VALUES (?, ?, 1, ?)"),
                      {kRegion, text(kRegionNombre), kRegion}))
        return false;
    c.region = kRegion;

    QVariant id = w.value(QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNA WHERE COM_CODIGO = ? AND COM_ANIO = ? "
                                         "ORDER BY ID_COMUNA"),
                          {text(kComunaCodigo), kAnio});
    if (id.isNull()) {
        if (!w.execute(
                QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                               "VALUES (?, ?, ?, ?, 1)"),
                {kRegion, text(kComunaCodigo), text(kComunaNombre), kAnio}))
            return false;
        id = w.lastId();
    }
    c.comuna = id.toInt();

    id = w.value(QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND ACT_ANIO = ? "
                                "ORDER BY ID_ACTIV"),
                 {text(kActividadCodigo), kAnio});
    if (id.isNull()) {
        if (!w.execute(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                                      "VALUES (?, ?, ?, 1)"),
                       {text(kActividadCodigo), kAnio, text(kActividadDescripcion)}))
            return false;
        id = w.lastId();
    }
    c.actividad = id.toInt();

    for (const char* tabla : {"ADM_TIPO_CONTRIB", "ADM_TIPO_CONTRIB2021"}) {
        const QString t = QString::fromLatin1(tabla);
        if (w.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_TIPOCONTRIB = ?").arg(t), {kTipo}).toInt() == 0
            && !w.execute(QStringLiteral("INSERT INTO %1 (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, TC_PERSONA) "
                                         "VALUES (?, ?, 1, 'J')")
                              .arg(t),
                          {kTipo, text(kTipoDescripcion)}))
            return false;
    }
    return w.ok() || w.fail();
}

void fillIfEmpty(QString& campo, const char* valor)
{
    if (campo.trimmed().isEmpty())
        campo = text(valor);
}

// The identification of the taxpayer row: only empty texts and ids that lead nowhere are set.
void completeIdentification(Contribuyente& c, const Catalogues& cat, Writer& w)
{
    if (c.NC_PATERNO.trimmed().isEmpty()) {
        c.NC_PATERNO = text(kRazonSocial);
        // A company's name is its razón social alone; the earlier installer put it among the
        // given names, which the upload file would then repeat after it.
        if (c.NC_NOMBRE.trimmed().compare(c.NC_PATERNO, Qt::CaseInsensitive) == 0)
            c.NC_NOMBRE.clear();
    }
    fillIfEmpty(c.NC_NOMCORTO, kNomCorto);
    fillIfEmpty(c.NC_CALLE, kCalle);
    fillIfEmpty(c.NC_NRO, kNumero);
    fillIfEmpty(c.NC_CIUDAD, kCiudad);
    fillIfEmpty(c.NC_GIRO, kGiro);
    fillIfEmpty(c.NC_CODAREA, kCodArea);
    fillIfEmpty(c.NC_FONO, kFono);
    if (c.NC_RUTCONT.trimmed().isEmpty() || c.NC_RUTCONT.trimmed() == QLatin1String("0")) {
        c.NC_RUTCONT = rutConGuion(kContador.rut);
        c.NC_NOMCONT = text(kContador.nombre);
        c.NC_PATCONT = text(kContador.paterno);
        c.NC_MATCONT = text(kContador.materno);
    }
    fillIfEmpty(c.NC_NOMCONT, kContador.nombre);
    const auto missing = [&w](const char* tabla, const char* columna, double id) {
        return id < 1
               || w.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                              .arg(QString::fromLatin1(tabla), QString::fromLatin1(columna)),
                          {id})
                          .toInt()
                      == 0;
    };
    if (missing("ADM_COMUNA", "ID_COMUNA", c.ID_COMUNA))
        c.ID_COMUNA = cat.comuna;
    if (missing("ADM_REGION", "ID_REGION", c.ID_REGION))
        c.ID_REGION = cat.region;
    if (missing("ADM_ACTIVIDAD", "ID_ACTIV", c.ID_ACTIV))
        c.ID_ACTIV = cat.actividad;
}

// The settings of the taxpayer for a product (0: for every product) named so.
QString setting(int32_t idContrib, int32_t idProd, const QString& nombre, bool& found)
{
    ListConstante_CP lista;
    lista.Constantes_Contrib_Prod(idContrib, idProd);
    found = false;
    QString valor;
    for (const auto& s : lista)
        if (s->CONST_CP_NOMBRE.compare(nombre, Qt::CaseInsensitive) == 0 && s->ID_PROD == idProd) {
            found = true;
            valor = s->Const_CP_Valor;
        }
    return valor;
}

// The legal representative chosen for the taxpayer and product, added when there is none or
// the chosen one is not stored.
bool completeRepresentative(int32_t idContrib, int32_t idProducto)
{
    bool found = false;
    const int idRep = setting(idContrib, idProducto, QStringLiteral("REPRESENTANTE"), found).toInt();
    if (found && idRep > 0) {
        Rep_Legal actual;
        actual.ID_REP = idRep;
        if (actual.Traer() && !actual.REP_RUT.trimmed().isEmpty() && !actual.REP_Paterno.trimmed().isEmpty())
            return true;
    }
    Rep_Legal r;
    r.ID_CONTRIB = idContrib;
    r.REP_RUT = rutConGuion(kRepresentante.rut);
    r.REP_Nombre = text(kRepresentante.nombre);
    r.REP_Paterno = text(kRepresentante.paterno);
    r.REP_Materno = text(kRepresentante.materno);
    r.REP_ESTADO = 1;
    if (!r.Guardar() || r.ID_REP < 1)
        return false;
    // Guardar chooses it only when it is the taxpayer's one representative.
    return Constante_CP().Actualizar(idContrib, idProducto, QStringLiteral("REPRESENTANTE"), QString::number(r.ID_REP),
                                     QStringLiteral("INTEGER"));
}

} // namespace

int32_t createSampleTaxpayer(const QString& rutNumero, int32_t idProducto)
{
    gAnoPrograma = kAnio;
    Contribuyente c;
    c.ID_TIPOCONTRIB = kTipo;
    c.NC_ESTADO = 1;
    c.NC_RUT = rutNumero + DigitoVerificador(rutNumero);
    c.NC_NOMCORTO = text(kNomCorto);
    if (!c.Guardar() || c.ID_CONTRIB < 1)
        return 0;
    if (!c.ADDProd(c.ID_CONTRIB, idProducto, kAnio))
        return 0;
    return c.ID_CONTRIB;
}

bool completeSampleTaxpayer(const QString& rutNumero, QString& error)
{
    gAnoPrograma = kAnio;
    Writer w(error);
    if (!w.open())
        return false;
    const QVariant id = w.value(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = ? AND NC_ESTADO = 1 "
                                               "ORDER BY ID_CONTRIB"),
                                {rutNumero + DigitoVerificador(rutNumero)});
    if (!w.ok())
        return w.fail();
    if (id.isNull())
        return true;
    const int32_t producto = ListProducto().ProductoPorCodigo(ListProducto::ProgramCode, kAnio);
    Catalogues cat;
    if (!layOutCatalogues(w, cat))
        return false;

    Contribuyente c;
    c.ID_CONTRIB = id.toInt();
    if (!c.Traer())
        return w.fail();
    completeIdentification(c, cat, w);
    if (!c.Guardar())
        return w.fail();
    // The yearly relations through which the release year reads commune, region, activity
    // and type (Guardar reloads the type from them).
    if (c.ID_TIPOCONTRIB < 1)
        c.ID_TIPOCONTRIB = kTipo;
    c.GuardarRelacionesAnio(kAnio);

    if (producto > 0 && !completeRepresentative(c.ID_CONTRIB, producto))
        return w.fail();

    // Not under article 14 bis: the answer the period opening asks for before anything else.
    bool found = false;
    setting(c.ID_CONTRIB, 0, QStringLiteral("14BIS"), found);
    if (!found
        && !Constante_CP().Actualizar(c.ID_CONTRIB, 0, QStringLiteral("14BIS"), QStringLiteral("0"),
                                      QStringLiteral("INTEGER")))
        return w.fail();
    return true;
}

} // namespace vt::shell
