// The table engine of the directly printed books and the page start every direct book page and summary page
// shares: the page header, the company block, the establishment line, the framed table of a book's records
// a fixed number to a page, each page closed by its "Total por Página" and "Total Acumulado" blocks, and
// the two-part print of books too wide for one sheet.

#include "printing/books/BookTable.h"

#include "admin/Comuna.h"
#include "admin/Contribuyente.h"
#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "common/Rut.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/books/BookEstablishments.h"
#include "printing/page/PageUnits.h"
#include "printing/page/PrtWin.h"
#include "session/PrintState.h"
#include "session/UserSession.h"

#include <algorithm>
#include <utility>

bool gPaginaIniciada = false;
vt::printing::TableLayout gTablaImpresion;
vt::printing::TableRow gFilaTabla;

namespace {

using vt::printing::FontRecord;

vt::printing::BookPageHeader gCabeceraLibro;

// A header parameter's "caption   :   value" as its caption and value.
std::pair<QString, QString> rotuloYValor(const QString& parametro)
{
    const qsizetype dos = parametro.indexOf(QLatin1Char(':'));
    if (dos < 0)
        return {QString(), parametro.trimmed()};
    return {parametro.left(dos).trimmed(), parametro.mid(dos + 1).trimmed()};
}

void aplica(const QString& nombre, int16_t tamano, bool negrita)
{
    FontRecord f;
    DefineFuente(f, nombre, tamano, negrita ? -1 : 0);
    AplicaFuente(f);
}

// A text in a field of `ancho` cm at X `x` cm of the current line; returns what did not fit.
QString texto(float x, QString t, float ancho)
{
    PosicionaX(x);
    return ImprimeTexto(t, ancho, 1);
}

// A text from X `x` cm to the right end of the page's printable width: what does not fit goes on in a
// second line from the same X (smaller when even that is not enough), which the pages' rows leave room
// for, instead of running off the paper. The pen ends on the line the text ended.
void textoEnDosLineas(float x, const QString& t)
{
    const auto& p = gPaginaImpresion;
    const float ancho = std::min(27.0f, p.L + p.W - x);
    const QString resto = texto(x, t, ancho);
    if (!resto.trimmed().isEmpty()) {
        NuevaLinea();
        PosicionaX(x);
        ImprimeTextoEntero(resto.trimmed(), ancho, 1);
    }
}

int16_t filas(const MatrizLibro<CeldaTotalLibro>& m) { return int16_t(m.size()) - 1; }

// One totals block over `matriz`: its printed cells, the caption in (1, 1) otherwise; the page
// block adds each printed value into the running block.
void bloqueTotales(const DisenoLibro& d, MatrizLibro<CeldaTotalLibro>& matriz, MatrizLibro<CeldaTotalLibro>* acumula,
                   const QString& rotulo, bool reglaRotulo)
{
    for (int16_t f = 1; f <= d.FilasTotal && f <= filas(matriz); ++f) {
        for (int16_t c = 1; c <= d.ColumnasTotal && c < int16_t(matriz[size_t(f)].size()); ++c) {
            CeldaTotalLibro& celda = matriz[size_t(f)][size_t(c)];
            QString t;
            int16_t alineacion = celda.Alineacion, regla = celda.ReglaInferior;
            if (celda.Imprime != 0) {
                t = vt::locale::Format(celda.Valor, celda.Formato).trimmed();
                if (acumula)
                    (*acumula)[size_t(f)][size_t(c)].Valor += celda.Valor;
            } else if (f == 1 && c == 1) {
                t = rotulo;
                alineacion = 2;
                regla = reglaRotulo ? celda.ReglaInferior : int16_t(0);
            }
            AsignaCelda(gFilaTabla, c, t, alineacion, regla);
        }
        ImprimeFilaTabla(gTablaImpresion, gFilaTabla);
    }
}

// A detail cell's field in the records of `rs` (-1: read by its name, which reports it missing),
// found once for all the records of a print, and the last text it read: the same text again (a
// month's documents share their dates, kinds and suppliers) prints as it did without being read
// as a date or a number once more.
struct CampoRegistro {
    int indice = -1;
    QString valor, texto;
    std::optional<double> numero;
    bool leido = false;
};
using CamposRegistro = std::vector<std::vector<CampoRegistro>>;
CamposRegistro camposRegistro(vt::db::Recordset& rs, const MatricesLibro& m)
{
    CamposRegistro campos(m.campos.size());
    for (size_t f = 0; f < m.campos.size(); ++f)
        for (const CeldaCampoLibro& celda : m.campos[f])
            campos[f].push_back({celda.Campo.trimmed().isEmpty() ? -1 : rs.fieldIndex(celda.Campo.trimmed())});
    return campos;
}

QString textoCampo(const QVariant& valor, const QString& formato, CampoRegistro& campo, std::optional<double>& numero)
{
    if (valor.typeId() != QMetaType::QString)
        return vt::printing::cellText(valor, formato, numero);
    const QString t = valor.toString();
    if (!campo.leido || t != campo.valor) {
        campo.texto = vt::printing::cellText(valor, formato, campo.numero);
        campo.valor = t;
        campo.leido = true;
    }
    numero = campo.numero;
    return campo.texto;
}

// The head of an identifier that a field of `ancho` cm holds in the current font, broken after its
// last hyphen or blank within that head when it has one; `texto` keeps the rest. Empty when it fits.
QString cabezaIdentificador(QString& texto, float ancho)
{
    const double campo = CmATwips(ancho);
    if (AnchoTextoImpresora(texto) <= campo)
        return {};
    qsizetype n = texto.size() - 1;
    while (n > 1 && AnchoTextoImpresora(texto.left(n)) > campo)
        --n;
    const qsizetype corte = std::max(texto.left(n).lastIndexOf(QLatin1Char('-')), texto.left(n).lastIndexOf(u' '));
    if (corte > 0)
        n = corte + 1;
    const QString cabeza = texto.left(n).trimmed();
    texto = texto.mid(n).trimmed();
    return cabeza;
}

// The detail rows of the current record, summing into the page totals. An identifier too wide for
// its column goes on in the same column of the record's next line when that line has nothing there:
// two lines at the book's size read where one line would need a type too small to read.
void registro(vt::db::Recordset& rs, const DisenoLibro& d, MatricesLibro& m, CamposRegistro* campos = nullptr)
{
    std::array<QString, 33> siguen{};
    for (int16_t f = 1; f <= d.FilasDetalle && f < int16_t(m.campos.size()); ++f) {
        for (int16_t c = 1; c <= d.ColumnasDetalle && c < int16_t(m.campos[size_t(f)].size()); ++c) {
            const CeldaCampoLibro& celda = m.campos[size_t(f)][size_t(c)];
            if (!siguen[size_t(c)].isEmpty()) {
                QString resto = std::exchange(siguen[size_t(c)], QString());
                AsignaCelda(gFilaTabla, c, resto, celda.Alineacion, celda.ReglaInferior);
                gFilaTabla[size_t(c)].Entera = -1;
                continue;
            }
            QString t;
            std::optional<double> numero;
            CampoRegistro* campo = campos ? &(*campos)[size_t(f)][size_t(c)] : nullptr;
            const QVariant valor = campo && campo->indice >= 0       ? rs.value(campo->indice)
                                   : celda.Campo.trimmed().isEmpty() ? QVariant()
                                                                     : rs.value(celda.Campo.trimmed());
            // An identifier kept as text prints as typed: read as a number, a declaration of sixteen
            // digits would come back rounded.
            if (celda.Entera && valor.typeId() == QMetaType::QString) {
                t = valor.toString().trimmed();
                const bool libreDebajo = f < d.FilasDetalle && size_t(f + 1) < m.campos.size()
                                         && size_t(c) < m.campos[size_t(f + 1)].size()
                                         && m.campos[size_t(f + 1)][size_t(c)].Campo.trimmed().isEmpty();
                if (libreDebajo) {
                    QString resto = t;
                    const QString cabeza = cabezaIdentificador(
                        resto, gTablaImpresion.Celdas[size_t(gTablaImpresion.FilasEncabezado)][size_t(c)].Ancho - 0.2f);
                    if (!cabeza.isEmpty()) {
                        t = cabeza;
                        siguen[size_t(c)] = resto;
                    }
                }
            } else if (campo && campo->indice >= 0)
                t = textoCampo(valor, celda.Formato, *campo, numero);
            else if (!celda.Campo.trimmed().isEmpty())
                t = vt::printing::cellText(valor, celda.Formato, numero);
            AsignaCelda(gFilaTabla, c, t, celda.Alineacion, celda.ReglaInferior);
            gFilaTabla[size_t(c)].Entera = celda.Entera;
            if (numero && celda.Suma != 0 && f < int16_t(m.totalesPagina.size())
                && c < int16_t(m.totalesPagina[size_t(f)].size()))
                m.totalesPagina[size_t(f)][size_t(c)].Valor += *numero;
        }
        ImprimeFilaTabla(gTablaImpresion, gFilaTabla);
    }
}

// Both totals blocks and the table's closing rule.
void cierraPagina(const DisenoLibro& d, MatricesLibro& m, bool compacto)
{
    ImprimeTitulosLibro(false, m.titulosTotales, d, compacto);
    ImprimeTotalPagina(d, m);
    ImprimeTotalAcumulado(d, m);
    CierraTabla(gTablaImpresion);
}

void siguientePagina(bool conSucursal, vt::db::Recordset& sucursales, const QString& t, MatricesLibro& m,
                     const DisenoLibro& d)
{
    NuevaPagina();
    ImprimeCabeceraLibro(conSucursal, sucursales, t, true);
    ImprimeTitulosLibro(true, m.titulos, d, false);
}

void error(const QString& rutina, const QString& texto)
{
    vt::msg::MsgBox(QStringLiteral("Error 0: ") + rutina + QStringLiteral(" ") + texto, vt::msg::Buttons::Ok,
                    vt::msg::Icon::Critical, vt::msg::programTitle());
}

} // namespace

QString vt::printing::cellText(const QVariant& valor, const QString& formato, std::optional<double>& numero)
{
    numero.reset();
    if (valor.isNull() || !valor.isValid())
        return QString();
    if (formato == kRutPattern)
        return vt::rutPrinted(valor.toString());
    const bool esNumeroNativo = valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Int
                                || valor.typeId() == QMetaType::LongLong;
    if (esNumeroNativo) {
        numero = valor.toDouble();
        return vt::locale::Format(*numero, formato).trimmed();
    }
    const QString t = valor.toString();
    if (t.trimmed().isEmpty())
        return t;
    // One reading of the text as a date serves both questions.
    if (vt::locale::IsDate(t))
        return vt::locale::Format(valor, formato).trimmed();
    numero = vt::locale::CDbl(t); // a document number kept as text is a number too
    if (numero)
        return vt::locale::Format(*numero, formato).trimmed();
    return t;
}

bool CargaEncabezadoImpresion()
{
    Contribuyente c;
    c.ID_CONTRIB = gIdContribuyente;
    // The register shows its own error.
    if (!c.Traer())
        return false;
    Comuna comuna;
    comuna.ID_COMUNA = c.ID_COMUNA;
    const bool hayComuna = comuna.Traer();
    auto& e = gEncabezadoImpresion;
    QString rut = c.NC_RUT.trimmed();
    if (!rut.isEmpty()) {
        rut.remove(QLatin1Char('-'));
        rut = rut.trimmed().rightJustified(9, QLatin1Char('0'));
        rut = FormatoRut(rut, 0);
    }
    e.Rut = rut;
    e.Nombre = c.NC_NOMBRE.trimmed();
    e.Paterno = c.NC_PATERNO.trimmed();
    e.Materno = c.NC_MATERNO.trimmed();
    e.Calle = c.NC_CALLE.trimmed();
    e.Numero = c.NC_NRO.trimmed();
    e.Depto = c.NC_DEPTO.trimmed();
    e.Comuna = hayComuna ? comuna.COM_NOMBRE.trimmed() : QString();
    return true;
}

void IniciaPaginaLibro(int16_t mes, const QString& titulo, vt::db::Recordset& sucursales, bool sinSucursal,
                       const QString& texto)
{
    const auto& informe = gCabeceraLibro.report;
    const QString periodo = informe && !informe->titulo.trimmed().isEmpty()
                                ? informe->titulo.trimmed()
                                : NombreMes(mes) + QStringLiteral(" de ") + QString::number(gSesionLibros.nAno);
    DefineCabeceraPaginaLibro(titulo, 3, periodo, 3, QString(), 1);
    ImprimeCabeceraLibro(!sinSucursal, sucursales, texto, true);
    gPaginaIniciada = true;
}

void DefineCabeceraPaginaLibro(const QString& titulo1, int16_t alineacion1, const QString& titulo2, int16_t alineacion2,
                               const QString& titulo3, int16_t alineacion3)
{
    if (gNumeroPagina == 1) {
        vt::IndexedArray<QString, 1, 3> titulos;
        vt::IndexedArray<FontRecord, 1, 3> fuentes;
        vt::IndexedArray<int16_t, 1, 3> alineaciones;
        titulos[1] = titulo1;
        titulos[2] = titulo2;
        titulos[3] = titulo3;
        alineaciones[1] = alineacion1;
        alineaciones[2] = alineacion2;
        alineaciones[3] = alineacion3;
        for (int i = 1; i <= 3; ++i)
            DefineFuente(fuentes[i], QStringLiteral("Courier"), 12, -1);
        FontRecord numero;
        DefineFuente(numero, QStringLiteral("Courier"), 8);
        DefineEncabezadoPagina(titulos, fuentes, alineaciones, true, QStringLiteral("Pág. "), numero, 2, 1,
                               QStringLiteral("de "));
    }
    SaltaLineas(1);
}

void ImprimeCabeceraLibro(bool conSucursal, vt::db::Recordset& sucursales, const QString& texto, bool conEmpresa)
{
    if (conEmpresa)
        ImprimeDatosEmpresa();
    if (conSucursal && sucursales.isOpen() && !sucursales.eof()) {
        ImprimeLineaSucursal(sucursales);
        SaltaLineas(1);
    }
    if (!texto.isEmpty()) {
        ImprimeTextoCabecera(texto);
        SaltaLineas(1);
    }
}

void ImprimeDatosEmpresa()
{
    const auto& c = gCabeceraLibro.report;
    if (c && c->borrador) {
        // The draft mark of the report's header, at the right of the period.
        PosicionaXY(1.0f, 2.2f);
        aplica(QStringLiteral("Arial"), 10, true);
        QString marca = QStringLiteral("BORRADOR");
        ImprimeTexto(marca, gPaginaImpresion.W - 1.0f, 2);
    }
    if (gCabeceraLibro.companyBlock) {
        const auto& e = gEncabezadoImpresion;
        PosicionaXY(1.0f, 3.5f);
        std::pair<QString, QString> lineas[] = {
            {QStringLiteral("Nombre o Razón Social de la Empresa"),
             e.Nombre + QLatin1Char(' ') + e.Paterno + QLatin1Char(' ') + e.Materno},
            {QStringLiteral("RUT N°"), e.Rut},
            {QStringLiteral("Dirección"),
             e.Calle + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') + e.Depto + QStringLiteral(", ") + e.Comuna}};
        if (c) {
            const QString* dados[] = {&c->nombre, &c->rut, &c->direccion};
            for (int i = 0; i < 3; ++i)
                if (!dados[i]->trimmed().isEmpty())
                    lineas[i] = rotuloYValor(*dados[i]);
        }
        for (const auto& [rotulo, valor] : lineas) {
            aplica(QStringLiteral("Arial"), 10, true);
            texto(1.0f, rotulo, 27);
            texto(8.0f, QStringLiteral(":"), 27);
            aplica(QStringLiteral("Arial"), 10, false);
            textoEnDosLineas(8.3f, valor);
            SaltaLineas(1);
        }
    }
    SaltaLineas(2);
}

void vt::printing::setBookPageHeader(const BookPageHeader& header) { gCabeceraLibro = header; }

QString vt::printing::establishmentLine(vt::db::Recordset& rs)
{
    const int32_t numero = establishmentNumber(rs);
    const QString nombre = rs.value(QStringLiteral("sNomSuc")).toString();
    QString direccion = rs.value(QStringLiteral("sDireccion")).toString();
    const auto& e = gEncabezadoImpresion;
    if (direccion.trimmed() == QStringLiteral("Sin Dirección") && numero == 1 && !e.Calle.trimmed().isEmpty()) {
        direccion = e.Calle + QStringLiteral("  ") + e.Numero;
        if (!e.Depto.isEmpty())
            direccion += QStringLiteral("  Depto. ") + e.Depto;
        if (!e.Comuna.isEmpty())
            direccion += QStringLiteral(", ") + e.Comuna;
    }
    return QStringLiteral("Establecimiento : ") + nombre + QString(5, QLatin1Char(' ')) + QStringLiteral("Dirección : ")
           + direccion;
}

void ImprimeLineaSucursal(vt::db::Recordset& sucursales)
{
    if (!gCabeceraLibro.establishmentLine)
        return;
    aplica(QStringLiteral("Arial"), 10, true);
    textoEnDosLineas(1.0f, vt::printing::establishmentLine(sucursales));
    SaltaLineas(1);
}

void ImprimeTextoCabecera(const QString& t)
{
    aplica(QStringLiteral("Arial"), 10, true);
    texto(1.0f, t, 20);
}

void LimpiaTotalesLibro(MatrizLibro<CeldaTotalLibro>& totales, const DisenoLibro& d)
{
    for (int16_t f = 1; f <= d.FilasTotal && f <= filas(totales); ++f)
        for (int16_t c = 1; c <= d.ColumnasTotal && c < int16_t(totales[size_t(f)].size()); ++c)
            totales[size_t(f)][size_t(c)].Valor = 0;
}

void ImprimeTitulosLibro(bool esDetalle, MatrizLibro<CeldaTituloLibro>& titulos, const DisenoLibro& d, bool compacto)
{
    const int16_t nf = esDetalle ? d.FilasTitulo : d.FilasTotal;
    const int16_t nc = esDetalle ? d.ColumnasTitulo : d.ColumnasTotal;
    if (nf <= 0 || nc <= 0)
        return;
    if (nf >= int16_t(titulos.size()) || titulos.empty() || nc >= int16_t(titulos[0].size())) {
        error(QStringLiteral("ImprimeTitulosLibro"), QStringLiteral("Subíndice fuera del intervalo"));
        return;
    }
    const int16_t tamano = compacto ? 6 : 8;
    FontRecord encabezado, fila;
    DefineFuente(encabezado, QStringLiteral("Arial"), tamano, -1);
    DefineFuente(fila, QStringLiteral("Arial"), tamano, esDetalle ? 0 : -1);
    if (!esDetalle)
        AplicaFuente(fila);
    IniciaTabla(gTablaImpresion, nf, nc, 1, -1, encabezado, fila);
    for (int16_t r = 1; r <= nf; ++r)
        for (int16_t c = 1; c <= nc; ++c) {
            const CeldaTituloLibro& celda = titulos[size_t(r)][size_t(c)];
            DefineColumnaTabla(gTablaImpresion, r, c, celda.Texto, celda.Ancho, celda.Alineacion, celda.LineaSuperior);
        }
    if (esDetalle)
        ImprimeEncabezadoTabla(gTablaImpresion);
}

void ImprimeRegistroLibro(vt::db::Recordset& rs, const DisenoLibro& diseno, MatricesLibro& m)
{
    registro(rs, diseno, m);
}

void ImprimeTotalPagina(const DisenoLibro& d, MatricesLibro& m)
{
    bloqueTotales(d, m.totalesPagina, &m.totalesAcumulados, QStringLiteral("Total por Página"), true);
    LimpiaTotalesLibro(m.totalesPagina, d);
}

void ImprimeTotalAcumulado(const DisenoLibro& d, MatricesLibro& m)
{
    bloqueTotales(d, m.totalesAcumulados, nullptr, QStringLiteral("Total Acumulado"), false);
}

void ImprimeLibroDirecto(vt::db::Recordset& rs, DisenoLibro& d, MatricesLibro& m, bool conSucursal,
                         vt::db::Recordset& sucursales, const QString& t, bool compacto)
{
    gFilaTabla = {};
    ImprimeTitulosLibro(true, m.titulos, d, false);
    int enPagina = 0;
    double impresos = 0;
    CamposRegistro campos = camposRegistro(rs, m);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        ++enPagina;
        ++impresos;
        registro(rs, d, m, &campos);
        if (impresos == d.TotalRegistros || enPagina == d.FilasPorPagina) {
            cierraPagina(d, m, compacto);
            if (impresos < d.TotalRegistros) {
                enPagina = 0;
                siguientePagina(conSucursal, sucursales, t, m, d);
            }
        }
    }
    if (d.NuevaPaginaAlFinal != 0)
        NuevaPagina();
}

void ImprimeLibroDosPartes(DisenoLibro& d, vt::db::Recordset& rs1, vt::db::Recordset& rs2, MatricesLibro& m1,
                           MatricesLibro& m2, bool conSucursal, vt::db::Recordset& sucursales, const QString& t,
                           bool compacto)
{
    gFilaTabla = {};
    if (!rs1.isOpen() || rs1.eof())
        return;
    ImprimeTitulosLibro(true, m1.titulos, d, false);
    int enPagina = 0;
    double impresos1 = 0, impresos2 = 0;
    CamposRegistro campos1 = camposRegistro(rs1, m1), campos2 = camposRegistro(rs2, m2);
    while (!rs1.eof()) {
        for (int parte = 0; !rs1.eof() && parte < d.FilasPorPagina; ++parte, rs1.moveNext()) {
            ++enPagina;
            ++impresos1;
            registro(rs1, d, m1, &campos1);
            if (enPagina == d.FilasPorPagina || impresos1 == d.TotalRegistros) {
                cierraPagina(d, m1, false);
                if (rs2.isOpen() && !rs2.eof() && impresos1 <= d.TotalRegistros) {
                    enPagina = 0;
                    siguientePagina(conSucursal, sucursales, t, m2, d);
                }
            }
        }
        for (int parte = 0; rs2.isOpen() && !rs2.eof() && parte < d.FilasPorPagina; ++parte, rs2.moveNext()) {
            ++enPagina;
            ++impresos2;
            registro(rs2, d, m2, &campos2);
            if (enPagina == d.FilasPorPagina || impresos2 == d.TotalRegistros) {
                cierraPagina(d, m2, compacto);
                // rs1 stands on the next page's first record already.
                if (!rs1.eof() && impresos1 < d.TotalRegistros) {
                    enPagina = 0;
                    siguientePagina(conSucursal, sucursales, t, m1, d);
                }
            }
        }
    }
    if (d.NuevaPaginaAlFinal != 0)
        NuevaPagina();
}

void IniciaTablaNegrita(int16_t filasEncabezado, int16_t columnas)
{
    FontRecord negrita;
    DefineFuente(negrita, QStringLiteral("Arial"), 8, -1);
    AplicaFuente(negrita);
    // The columns already defined stay: only the counts, placement and fonts start over.
    IniciaTabla(gTablaImpresion, filasEncabezado, columnas, 1, -1, negrita, negrita);
}
