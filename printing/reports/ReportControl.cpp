// The report control through which the report-template printers print: a plain object that keeps every
// setting in the order given (callers and tests read them back), and a run that opens the template from the
// template table, puts the parameter values in its fields and draws it through the printer service, into
// the preview or to the current printer.

#include "printing/reports/ReportControl.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"
#include "platform/print/Printers.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/books/BookTable.h"
#include "printing/page/PrintJob.h"
#include "printing/reports/ReportTemplates.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>

namespace vt::report {
namespace {

// A later entry of the same index replaces the earlier one, as the control's lists do.
void pon(std::vector<std::pair<int, QString>>& lista, int n, const QString& texto)
{
    const auto it = std::find_if(lista.begin(), lista.end(), [n](const auto& e) { return e.first == n; });
    if (it != lista.end())
        it->second = texto;
    else
        lista.emplace_back(n, texto);
}

// "Nombre;valor;true": the value may itself hold ";".
std::pair<QString, QString> parametro(const QString& texto)
{
    const qsizetype punto = texto.indexOf(QLatin1Char(';'));
    if (punto < 0)
        return {texto, QString()};
    QString valor = texto.mid(punto + 1);
    if (valor.endsWith(QLatin1String(";true"), Qt::CaseInsensitive))
        valor.chop(5);
    return {texto.left(punto), valor};
}

bool tomado(const QString& parte) { return !parte.trimmed().isEmpty() && parte.trimmed() != QLatin1String("X"); }

// "+{Tabla.campo}" (or "-{...}"): the ORDER BY term; empty for anything else.
QString terminoOrden(const QString& campo)
{
    const QString t = campo.trimmed();
    if (t.size() < 4 || (t[0] != QLatin1Char('+') && t[0] != QLatin1Char('-')) || t[1] != QLatin1Char('{')
        || !t.endsWith(QLatin1Char('}')))
        return QString();
    return t.mid(2, t.size() - 3) + (t[0] == QLatin1Char('-') ? QStringLiteral(" DESC") : QString());
}

// A data file of the report, opened for reading by its exact name or else without regard to case.
bool abreLectura(vt::db::Database& db, const QString& archivo, vt::db::Error& err)
{
    const QString ruta = vt::fs::findFile(archivo);
    vt::db::OpenOptions opciones;
    opciones.readOnly = true;
    return db.open(ruta.isEmpty() ? archivo : ruta, err, opciones);
}

// Read before the job, which only draws. The condition's
// "{NAME}" marks become bound values of the parameters.
bool leeFilas(const TemplateRows& lista, const ReportDocument& doc, const QString& orden, const QString& archivo,
              QVector<QStringList>& filas, ReportError& error)
{
    QStringList campos;
    for (const TemplateColumn& c : lista.columns) {
        if (!c.field.startsWith(QLatin1Char('{'))) {
            campos << c.field;
            continue;
        }
        const QString campo = lista.fieldOfCaption.value(doc.parameter(c.field.mid(1, c.field.size() - 2)));
        campos << (campo.isEmpty() ? QStringLiteral("NULL") : campo);
    }
    QString sql =
        QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + lista.table;
    QVariantMap valores;
    if (!lista.where.isEmpty()) {
        QString condicion = lista.where;
        static const QRegularExpression marca(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
        for (auto it = marca.globalMatch(lista.where); it.hasNext();) {
            const QString nombre = it.next().captured(1);
            condicion.replace(QLatin1Char('{') + nombre + QLatin1Char('}'), QLatin1Char(':') + nombre);
            // A number compares as a number: "0" must equal the integer column's 0.
            const QString valor = doc.parameter(nombre);
            bool esNumero = false;
            const double numero = valor.toDouble(&esNumero);
            valores[nombre] = esNumero ? QVariant(numero) : QVariant(valor);
        }
        sql += QStringLiteral(" WHERE ") + condicion;
    }
    QStringList terminos;
    if (!orden.isEmpty())
        terminos << orden;
    if (!lista.orderBy.isEmpty())
        terminos << lista.orderBy;
    if (!terminos.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + terminos.join(QStringLiteral(", "));
    vt::db::Database db;
    vt::db::Error err;
    if (abreLectura(db, archivo, err)) {
        auto rs = db.openRecordset(sql, valores, err);
        for (; err.ok() && !rs.eof(); rs.moveNext()) {
            QStringList fila;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QString& formato = lista.columns[i].format;
                fila << (formato.isEmpty() ? rs.value(i).toString() : vt::locale::Format(rs.value(i), formato));
            }
            filas << fila;
        }
    }
    if (err.ok())
        return true;
    error = {kErrorDatos, QStringLiteral("Error en el archivo ") + archivo + QStringLiteral(": ") + err.text};
    return false;
}

void escribe(vt::print::Surface& s, const QString& valor, double left, int width, int16_t alignment, double y)
{
    const double ancho = s.textWidth(valor);
    double x = left;
    if (alignment == 2)
        x = left + width - ancho;
    else if (alignment == 3)
        x = left + (width - ancho) / 2;
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(valor);
}

// What every page shows: the drawing, the texts and the parameter fields.
void dibujaTextos(const ReportDocument& doc, const QVector<TemplateText>& textos)
{
    vt::print::Surface& s = vt::print::service().surface();
    for (const TemplateText& t : textos) {
        if ((!t.shownBy.isEmpty() && !doc.isOn(t.shownBy))
            || (!t.shownWith.isEmpty() && doc.parameter(t.shownWith).isEmpty()))
            continue;
        s.setFont({QStringLiteral("Arial"), t.fontSize});
        s.setCurrentX(t.left + doc.leftMargin);
        s.setCurrentY(t.top + doc.topMargin);
        s.print(t.text);
    }
}

// The row of a table page: its columns' texts keyed by the upper-case column name, and, on a page
// headed by its row's establishment, that establishment's line (empty: none).
struct FilaCierre {
    QHash<QString, QString> columnas;
    std::optional<QString> sucursal;
};

const QString kLineaSucursal = QStringLiteral("PARAM1");

void dibujaPagina(ReportDocument& doc, const FilaCierre* fila = nullptr)
{
    vt::print::Surface& s = vt::print::service().surface();
    const int ml = doc.leftMargin, mt = doc.topMargin;
    for (const TemplateLine& l : doc.plantilla().lines)
        if (l.shownWith.isEmpty() || !doc.parameter(l.shownWith).isEmpty())
            s.line(l.x1 + ml, l.y1 + mt, l.x2 + ml, l.y2 + mt);
    dibujaTextos(doc, doc.plantilla().texts);
    for (const FieldObject& f : doc.section(2)) {
        const bool propia = fila && fila->sucursal && f.parameter.compare(kLineaSucursal, Qt::CaseInsensitive) == 0;
        const QString valor = propia ? *fila->sucursal : doc.parameter(f.parameter);
        if (valor.isEmpty())
            continue;
        const vt::print::SurfaceFont fuente{f.fontName, f.fontSize};
        if (f.fitsBox && f.lines > 1) {
            const QStringList lineas = vt::print::fitToLines(s, fuente, valor, f.width, f.lines, f.height);
            const double alto = s.textHeight(valor);
            for (qsizetype i = 0; i < lineas.size(); ++i)
                escribe(s, lineas[i], f.left + ml, f.width, f.alignment, f.top + mt + double(i) * alto);
        } else if (f.fitsBox)
            escribe(s, vt::print::fitToWidth(s, fuente, valor, f.width), f.left + ml, f.width, f.alignment, f.top + mt);
        else {
            s.setFont(fuente);
            escribe(s, valor, f.left + ml, f.width, f.alignment, f.top + mt);
        }
    }
}

// A closing page: the page's own drawing, then its texts and fields; a field naming a column of
// `fila` prints the row's value.
void dibujaCierre(ReportDocument& doc, const TemplatePage& pagina, const FilaCierre* fila = nullptr)
{
    vt::print::Surface& s = vt::print::service().surface();
    dibujaPagina(doc, fila);
    dibujaTextos(doc, pagina.texts);
    s.setFont({QStringLiteral("Arial"), 9});
    static const QHash<QString, QString> kSinFila;
    const QHash<QString, QString>& columnas = fila ? fila->columnas : kSinFila;
    for (const TemplateField& f : pagina.fields) {
        const auto it = columnas.find(f.parameter.toUpper());
        QString valor = it != columnas.end() ? *it : doc.parameter(f.parameter);
        if (valor.isEmpty())
            valor = f.whenEmpty;
        if (it != columnas.end() && !valor.isEmpty() && !valor.startsWith(f.rowPrefix))
            valor.prepend(f.rowPrefix);
        if (!valor.isEmpty())
            escribe(s, valor, f.left + doc.leftMargin, f.width, f.alignment, f.top + doc.topMargin);
    }
}

// The establishment line of each row from the Sucursales of `archivo`: none for the row of all
// establishments (99), for a number the file does not hold, or when the file cannot be read (the
// figures still print; only the line of another establishment would mislead).
void lineasSucursal(const QString& archivo, const QVector<int32_t>& numeros, QVector<FilaCierre>& filas)
{
    constexpr int32_t kTodas = 99;
    vt::db::Database db;
    vt::db::Error err;
    const bool abierta = abreLectura(db, archivo, err);
    for (qsizetype i = 0; i < filas.size(); ++i) {
        filas[i].sucursal = QString();
        if (!abierta || numeros[i] == kTodas)
            continue;
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Sucursales WHERE nlNumItem = ?"), {numeros[i]}, err);
        if (err.ok() && !rs.eof())
            filas[i].sucursal = vt::printing::establishmentLine(rs);
    }
}

// The rows of a table page, each as its columns' texts keyed by the upper-case column name, and,
// with an establishments file, the line of its establishment.
bool leePagina(const TemplatePage& pagina, const QString& archivo, const QString& sucursales,
               QVector<FilaCierre>& filas, ReportError& error)
{
    vt::db::Database db;
    vt::db::Error err;
    QVector<int32_t> numeros;
    if (abreLectura(db, archivo, err)) {
        QString sql = QStringLiteral("SELECT * FROM ") + pagina.table;
        if (!pagina.orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + pagina.orderBy;
        auto rs = db.openRecordset(sql, err);
        const bool conNumero = rs.hasField(QStringLiteral("nlNumItemSuc"));
        for (; err.ok() && !rs.eof(); rs.moveNext()) {
            FilaCierre fila;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                fila.columnas.insert(rs.fieldName(i).toUpper(),
                                     v.isNull() ? QString()
                                     : v.typeId() == QMetaType::QString
                                         ? v.toString()
                                         : vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)")));
            }
            numeros << (conNumero ? rs.value(QStringLiteral("nlNumItemSuc")).toInt() : 0);
            filas << fila;
        }
    }
    if (!err.ok()) {
        error = {kErrorDatos, QStringLiteral("Error en el archivo ") + archivo + QStringLiteral(": ") + err.text};
        return false;
    }
    if (pagina.establishmentsFile >= 0)
        lineasSucursal(sucursales, numeros, filas);
    return true;
}

using PaginasCierre = QVector<QVector<FilaCierre>>;

// One report of a print job, with what it read.
struct Informe {
    ReportDocument doc;
    QVector<QStringList> filas;
    PaginasCierre paginas;
    std::optional<vt::printing::BookPrintRequest> pedido;
};

// What a job has drawn so far: whether a page exists, and the books already printed with their
// direct layout (a book of several templates prints its detail pages once).
struct Trazado {
    bool pagina = false;
    QSet<int16_t> librosDirectos;
};

// The reports held by the ReportJob alive; none outside one.
struct Lote {
    std::vector<Informe> informes;
    // A run of the job could not read one of its figures: the job prints nothing of the book, not
    // the pages around the one that would have gone out short.
    bool lecturaFallida = false;
    // The job's destination and title: those of its first report.
    bool vista = true;
    QString titulo;
};
Lote* gLote = nullptr;

void dibujaInforme(Informe& informe, Trazado& t)
{
    ReportDocument& doc = informe.doc;
    const QVector<QStringList>& filas = informe.filas;
    const PaginasCierre& paginas = informe.paginas;
    vt::print::Surface& s = vt::print::service().surface();
    if (const auto& lista = doc.plantilla().rows; lista && (lista->shownBy.isEmpty() || doc.isOn(lista->shownBy))) {
        if (lista->directBook >= 0) {
            if (!t.librosDirectos.contains(lista->directBook) && informe.pedido) {
                if (t.pagina)
                    s.newPage();
                // The detail pages carry the header the report was handed.
                const vt::printing::ReportPageHeader cabecera{
                    doc.parameter(QStringLiteral("Nombre")), doc.parameter(QStringLiteral("Rut")),
                    doc.parameter(QStringLiteral("Direccion")), doc.parameter(QStringLiteral("TITULO")),
                    doc.parameter(QStringLiteral("BORRADOR")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0};
                const auto& p = *informe.pedido;
                vt::printing::printBookDetailPages(p.detailPages(lista->directBook), cabecera);
                t.librosDirectos.insert(lista->directBook);
                t.pagina = true;
            }
        } else {
            auto titulos = [&] {
                dibujaPagina(doc);
                dibujaTextos(doc, lista->captions);
                for (const TemplateField& f : lista->captionFields)
                    escribe(s, doc.parameter(f.parameter), f.left + doc.leftMargin, f.width, f.alignment,
                            f.top + doc.topMargin);
            };
            if (t.pagina)
                s.newPage();
            titulos();
            t.pagina = true;
            int y = lista->top;
            for (const QStringList& fila : filas) {
                if (y + lista->lineHeight > lista->bottom && y > lista->top) {
                    s.newPage();
                    titulos();
                    y = lista->top;
                }
                s.setFont({QStringLiteral("Arial"), 9});
                for (qsizetype i = 0; i < lista->columns.size() && i < fila.size(); ++i) {
                    const TemplateColumn& c = lista->columns[i];
                    if (!fila[i].isEmpty())
                        escribe(s, fila[i], c.left + doc.leftMargin, c.width, c.alignment, y + doc.topMargin);
                }
                y += lista->lineHeight;
            }
        }
    }
    const auto& cierres = doc.plantilla().closingPages;
    for (qsizetype n = 0; n < cierres.size(); ++n) {
        const TemplatePage& cierre = cierres[n];
        if (!cierre.shownBy.isEmpty() && !doc.isOn(cierre.shownBy))
            continue;
        if (cierre.table.isEmpty()) {
            if (t.pagina)
                s.newPage();
            dibujaCierre(doc, cierre);
            t.pagina = true;
            continue;
        }
        for (const FilaCierre& fila : paginas[n]) {
            if (t.pagina)
                s.newPage();
            dibujaCierre(doc, cierre, &fila);
            t.pagina = true;
        }
    }
    if (!t.pagina) {
        dibujaPagina(doc);
        t.pagina = true;
    }
}

void dibuja(std::vector<Informe>& informes)
{
    Trazado t;
    // The job's paper turns with each report: a landscape summary after portrait detail pages gets
    // landscape pages of its own.
    auto& s = vt::print::service().surface();
    const auto orientacion = [](const Informe& i) {
        return int16_t(i.doc.plantilla().pageWidth > i.doc.plantilla().pageHeight ? 2 : 1);
    };
    for (size_t k = 0; k < informes.size(); ++k) {
        if (k > 0 && orientacion(informes[k]) != orientacion(informes[k - 1]))
            s.setNextPageOrientation(orientacion(informes[k]));
        dibujaInforme(informes[k], t);
    }
    s.endDocument();
}

int imprime(std::vector<Informe>& informes, bool vista, QString titulo, QString& error);

} // namespace

bool runOnTemplatePaper(const ReportTemplate& plantilla, const QString& titulo, const std::function<void()>& job,
                        const QString& pdf)
{
    // The paper turns with the template and takes its size, and is put back for the program's other
    // prints. A printer without the template's paper keeps its own; the job then shrinks to fit it.
    auto& servicio = vt::print::service();
    const vt::print::PrinterInfo antes = servicio.info();
    servicio.setOrientation(plantilla.pageWidth > plantilla.pageHeight ? 2 : 1);
    vt::print::JobRequest pedido{titulo, pdf.isEmpty() ? vt::printing::pdfProposal() : pdf};
    if (plantilla.paperSize) {
        servicio.setPaperSize(plantilla.paperSize);
        pedido.width = plantilla.pageWidth;
        pedido.height = plantilla.pageHeight;
    }
    const bool hecho = vt::print::run(pedido, job);
    servicio.setOrientation(antes.orientation);
    servicio.setPaperSize(antes.paperSize);
    return hecho;
}

bool printFieldPage(ReportDocument& doc, const QString& titulo)
{
    return runOnTemplatePaper(doc.plantilla(), titulo, [&] {
        dibujaPagina(doc);
        vt::print::service().surface().endDocument();
    });
}

void ReportControl::Reset() { *this = ReportControl(); }

void ReportControl::anota(const char* nombre, int indice, const QString& valor)
{
    ajustes_.push_back({QString::fromLatin1(nombre), indice, valor});
}

void ReportControl::setReportFileName(const QString& path)
{
    anota("ReportFileName", -1, path);
    archivo_ = path;
}

void ReportControl::setDataFiles(int n, const QString& path)
{
    anota("DataFiles", n, path);
    if (!subinforme_.isEmpty())
        return;
    if (n == 0)
        datos_ = path;
    pon(archivos_, n, path);
}

void ReportControl::setParameterFields(int n, const QString& texto)
{
    anota("ParameterFields", n, texto);
    pon(parametros_, n, texto);
}

void ReportControl::setSortFields(int n, const QString& campo)
{
    anota("SortFields", n, campo);
    if (n == 0)
        orden_ = terminoOrden(campo);
}

void ReportControl::setSubreportToChange(const QString& nombre)
{
    anota("SubreportToChange", -1, nombre);
    subinforme_ = nombre;
}

QString ReportControl::GetNthSubreportName(int) const { return QString(); }

void ReportControl::setWindowTitle(const QString& titulo)
{
    anota("WindowTitle", -1, titulo);
    titulo_ = titulo;
}

void ReportControl::setReportTitle(const QString& titulo)
{
    anota("ReportTitle", -1, titulo);
    tituloInforme_ = titulo;
}

void ReportControl::setWindowState(int estado) { anota("WindowState", -1, QString::number(estado)); }

void ReportControl::setWindowShowPrintSetupBtn(bool mostrar)
{
    anota("WindowShowPrintSetupBtn", -1, mostrar ? QStringLiteral("True") : QStringLiteral("False"));
}

void ReportControl::setMarginLeft(int twips)
{
    anota("MarginLeft", -1, QString::number(twips));
    margenIzq_ = twips;
}

void ReportControl::setMarginTop(int twips)
{
    anota("MarginTop", -1, QString::number(twips));
    margenSup_ = twips;
}

void ReportControl::setSectionFont(int n, const QString& texto)
{
    anota("SectionFont", n, texto);
    pon(fuentes_, n, texto);
}

void ReportControl::setDestination(int destino)
{
    anota("Destination", -1, QString::number(destino));
    destino_ = destino;
}

int ReportControl::setAction(int accion)
{
    anota("Action", -1, QString::number(accion));
    return accion == 1 ? ejecuta() : 0;
}

int ReportControl::PrintReport()
{
    anota("PrintReport", -1, QString());
    return ejecuta();
}

int ReportControl::falla(int numero, const QString& texto)
{
    LastErrorNumber = numero;
    LastErrorString = texto;
    return numero;
}

void ReportControl::failRead(int numero, const QString& texto)
{
    if (!lecturaFallida_)
        lecturaFallida_ = {numero, texto};
}

int ReportControl::ejecuta()
{
    LastErrorNumber = 0;
    LastErrorString.clear();
    if (lecturaFallida_) {
        if (gLote)
            gLote->lecturaFallida = true;
        return falla(lecturaFallida_->first, lecturaFallida_->second);
    }
    ReportError error;
    auto doc = ReportDocument::open(archivo_, error);
    if (!doc)
        return falla(error.number, error.description);
    // By index; a name given twice keeps its first value.
    auto porIndice = parametros_;
    std::stable_sort(porIndice.begin(), porIndice.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QSet<QString> puestos;
    for (const auto& [n, texto] : porIndice) {
        const auto [nombre, valor] = parametro(texto);
        if (puestos.contains(nombre))
            continue;
        puestos.insert(nombre);
        doc->setParameter(nombre, valor); // a parameter the template lacks is left out
    }
    if (!tituloInforme_.isEmpty())
        doc->setParameter(kReportTitleField, tituloInforme_);
    QVector<QStringList> filas;
    // A list the book's direct layout prints reads its rows itself: the template's are not read.
    if (const auto& lista = doc->plantilla().rows;
        lista && lista->directBook < 0 && !leeFilas(*lista, *doc, orden_, datos_, filas, error))
        return falla(error.number, error.description);
    const auto& cierres = doc->plantilla().closingPages;
    PaginasCierre paginas(cierres.size());
    const auto archivo = [this](int n) {
        const auto it = std::find_if(archivos_.begin(), archivos_.end(), [n](const auto& a) { return a.first == n; });
        return it == archivos_.end() ? QString() : it->second;
    };
    for (qsizetype n = 0; n < cierres.size(); ++n) {
        const TemplatePage& p = cierres[n];
        if (p.table.isEmpty() || (!p.shownBy.isEmpty() && !doc->isOn(p.shownBy)))
            continue;
        if (!leePagina(p, archivo(p.dataFile), archivo(p.establishmentsFile), paginas[n], error))
            return falla(error.number, error.description);
    }
    doc->leftMargin = margenIzq_;
    doc->topMargin = margenSup_;
    for (const auto& [n, texto] : fuentes_) {
        const QStringList partes = texto.split(QLatin1Char(';'));
        if (partes.size() < 2 || partes[0].trimmed().compare(doc->plantilla().fieldSection, Qt::CaseInsensitive))
            continue;
        for (FieldObject& f : doc->section(2)) {
            if (tomado(partes[1]))
                f.fontName = partes[1].trimmed();
            if (partes.size() > 2 && tomado(partes[2]))
                f.fontSize = int(vt::locale::Val(partes[2].trimmed()));
        }
    }

    std::vector<Informe> informes;
    informes.push_back({std::move(*doc), std::move(filas), std::move(paginas), pedido_});
    if (gLote) {
        if (gLote->informes.empty()) {
            gLote->vista = destino_ != kDestinoImpresora;
            gLote->titulo = titulo_.isEmpty() ? tituloInforme_ : titulo_;
        }
        gLote->informes.push_back(std::move(informes.front()));
        return 0;
    }
    QString fallo;
    if (const int n =
            imprime(informes, destino_ != kDestinoImpresora, titulo_.isEmpty() ? tituloInforme_ : titulo_, fallo))
        return falla(n, fallo);
    return 0;
}

namespace {

int imprime(std::vector<Informe>& informes, bool vista, QString titulo, QString& error)
{
    const ReportDocument& primero = informes.front().doc;
    auto& servicio = vt::print::service();
    const QString anterior = servicio.currentPrinter();
    // The preview is a printer of the service; the program's printer is current again after it.
    if (vista && !servicio.select(vt::print::kPreviewPrinter)) {
        error = QStringLiteral("No está disponible la vista previa del reporte.");
        return kErrorImpresion;
    }
    if (titulo.isEmpty())
        titulo = primero.plantilla().file;
    // The paper turns with the (first) template and takes its size, and back for the program's other
    // prints.
    // A book report proposes the PDF of the month it prints.
    const auto& pedido = informes.front().pedido;
    const bool hecho = runOnTemplatePaper(
        primero.plantilla(), titulo, [&] { dibuja(informes); },
        pedido ? vt::printing::pdfProposal(pedido->month) : QString());
    if (vista && !anterior.isEmpty())
        servicio.select(anterior);
    // A file chooser the user cancelled is no error; nothing was printed either, which the callers
    // that mark a print see in the count of jobs done.
    if (!hecho && !servicio.lastFailure().isEmpty()) {
        error =
            QStringLiteral("No se pudo imprimir el reporte ") + titulo + QStringLiteral(". ") + servicio.lastFailure();
        return kErrorImpresion;
    }
    return 0;
}

} // namespace

ReportJob::ReportJob()
{
    // A job inside a job joins it: the outer one prints everything.
    if (gLote) {
        anidado_ = true;
        return;
    }
    static Lote lote;
    lote.informes.clear();
    gLote = &lote;
}

ReportJob::~ReportJob()
{
    QString error;
    finish(error);
}

void ReportJob::cancel()
{
    if (gLote)
        gLote->lecturaFallida = true;
}

int ReportJob::finish(QString& error)
{
    error.clear();
    if (!gLote || anidado_)
        return 0;
    Lote* lote = gLote;
    gLote = nullptr;
    std::vector<Informe> informes = std::move(lote->informes);
    lote->informes.clear();
    // The failed read was told by its run.
    if (std::exchange(lote->lecturaFallida, false) || informes.empty())
        return 0;
    return imprime(informes, lote->vista, lote->titulo, error);
}

} // namespace vt::report

vt::report::ReportControl& Cry()
{
    static vt::report::ReportControl control;
    return control;
}
