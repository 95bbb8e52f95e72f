// The sample workbooks of the books, which "Ver" of the file page opens from HELP/Plantillas: the columns
// of each book's record and a few example records, built by code and laid out by the installer.

#include "import_assistant/SampleWorkbooks.h"

#include "import_assistant/BookDefinitions.h"
#include "import_assistant/EngineRecord.h"

#include "common/Rut.h"
#include "platform/fs/Files.h"
#include "platform/xlsx/Xlsx.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>

namespace vt::ia {

namespace {

// A workbook: its file, the book, the month of its examples, whether it has the loan column that the
// payroll books read from September 2021, and its example records as "column=value" pairs separated
// by "|" (a RUT column takes the number, its check digit is added; the columns not named stay empty).
struct Ejemplo {
    // Serves as both the file name and the key that ejemplo() compares exactly, accents and case
    // included, so each entry needs its own.
    const char* archivo;
    // Matched against BookDefinition::lId. Codes 10 and 11 each appear twice, and prestamo tells
    // their two workbooks apart.
    int libro;
    int mes;
    // Used twice: libroEjemplo chooses between two workbooks of one book by it, and
    // writeSampleWorkbook leaves out the ndPrestamo column when it is false.
    bool prestamo;
    // Give all three: a missing one would be a null pointer, read as empty text, and would still
    // produce a row with just the default values.
    std::array<const char*, 3> registros;
};

// clang-format off
const std::array kEjemplos{
    Ejemplo{"Libro de Remuneraciones.xls", 10, 3, false, {
        "sRut=15482337|sNombre=Juan Pérez Soto|ndSueldoBase=650000|ndHorasExtras=45000|ndGratificacion=162500|"
        "ndColacion=40000|ndMovilizacion=35000|ndImponiblePrev=857500|ndCotizSalud=60025|ndCotizPension=98612|"
        "bAcogido=S|ndSeguroDesPer=5145|ndSeguroDesEmp=20580|ndTipoServ=0",
        "sRut=13905118|sNombre=María González Rojas|ndSueldoBase=1200000|ndGratificacion=162500|"
        "ndColacion=40000|ndImponiblePrev=1362500|ndCotizSalud=95375|ndCotizPension=156688|ndImptoUnico=18245|"
        "bAcogido=S|ndSeguroDesPer=8175|ndSeguroDesEmp=32700|ndTipoServ=0",
        "sRut=18233464|sNombre=Pedro Araya Díaz|ndSueldoBase=420000|ndGratificacion=105000|ndAsignacFam=13832|"
        "ndImponiblePrev=525000|ndCotizSalud=36750|ndCotizPension=60375|bAcogido=N|ndTipoServ=0"}},
    Ejemplo{"Libro de Remuneraciones2021.xls", 10, 9, true, {
        "sRut=15482337|sNombre=Juan Pérez Soto|ndSueldoBase=650000|ndHorasExtras=45000|ndGratificacion=162500|"
        "ndColacion=40000|ndMovilizacion=35000|ndImponiblePrev=857500|ndCotizSalud=60025|ndCotizPension=98612|"
        "bAcogido=S|ndSeguroDesPer=5145|ndSeguroDesEmp=20580|ndTipoServ=0|ndPrestamo=0",
        "sRut=13905118|sNombre=María González Rojas|ndSueldoBase=1200000|ndGratificacion=162500|"
        "ndColacion=40000|ndImponiblePrev=1362500|ndCotizSalud=95375|ndCotizPension=156688|ndImptoUnico=18245|"
        "bAcogido=S|ndSeguroDesPer=8175|ndSeguroDesEmp=32700|ndTipoServ=0|ndPrestamo=25000",
        "sRut=18233464|sNombre=Pedro Araya Díaz|ndSueldoBase=420000|ndGratificacion=105000|ndAsignacFam=13832|"
        "ndImponiblePrev=525000|ndCotizSalud=36750|ndCotizPension=60375|bAcogido=N|ndTipoServ=0|ndPrestamo=0"}},
    Ejemplo{"Libro de Retenciones.xls", 11, 3, false, {
        "sRut=12675440|sNombre=Carolina Muñoz Vera|sDireccion=Av. del Mar 1450, La Serena|nDia=5|nlNumDoc=101|"
        "ndBruto=500000|ndImpto=57500|nbTipo=36",
        "sRut=10561982|sNombre=Roberto Fuentes Lagos|sDireccion=Prat 620, Coquimbo|nDia=19|nlNumDoc=88|"
        "ndBruto=300000|ndImpto=34500|nbTipo=36",
        "sRut=8437215|sNombre=Luis Carvajal Pinto|sDireccion=Balmaceda 233, La Serena|nDia=31|nlNumDoc=12|"
        "ndBruto=1000000|ndImpto=100000|nbTipo=10"}},
    Ejemplo{"Libro de Retenciones2021.xls", 11, 9, true, {
        "sRut=12675440|sNombre=Carolina Muñoz Vera|sDireccion=Av. del Mar 1450, La Serena|nDia=6|nlNumDoc=131|"
        "ndBruto=500000|ndImpto=57500|nbTipo=36|ndPrestamo=15000",
        "sRut=10561982|sNombre=Roberto Fuentes Lagos|sDireccion=Prat 620, Coquimbo|nDia=20|nlNumDoc=97|"
        "ndBruto=300000|ndImpto=34500|nbTipo=36|ndPrestamo=0",
        "sRut=8437215|sNombre=Luis Carvajal Pinto|sDireccion=Balmaceda 233, La Serena|nDia=30|nlNumDoc=14|"
        "ndBruto=1000000|ndImpto=100000|nbTipo=10|ndPrestamo=0"}},
    Ejemplo{"Libro de Compras.xls", 12, 3, false, {
        "bOrigenNacional=s|cRut=76354771|cNombre=Ferretería El Faro Ltda.|nTipoDoc=fa|dFechaDoc=05/03/2021|"
        "lNumDoc=15230|dNetoRealizable=150000|dcfrealizable=28500|bDocE=s",
        "bOrigenNacional=s|cRut=77123450|cNombre=Transportes Norte SpA|nTipoDoc=fa|dFechaDoc=12/03/2021|"
        "lNumDoc=8841|dNetoGastos=84000|dcfgastos=15960|bDocE=s",
        "bOrigenNacional=s|cRut=76354771|cNombre=Ferretería El Faro Ltda.|nTipoDoc=nc|dFechaDoc=20/03/2021|"
        "lNumDoc=1022|lNumDocRef=15230|dNetoRealizable=20000|dcfrealizable=3800|bDocE=s"}},
    Ejemplo{"Libro de Facturas Venta Nacional.xls", 9, 3, false, {
        "nDia=2|cRut=76982045|cNombre=Constructora Elqui Ltda.|nActiv=cp|nTipoDoc=fa|lNumDoc=4501|bNula=n|"
        "dTotNeto=99000|dIva=18810|bDocE=s",
        "nDia=9|cRut=77650312|cNombre=Comercial Limarí SpA|nActiv=cp|nTipoDoc=fa|lNumDoc=4502|bNula=n|"
        "dTotNeto=250000|dIva=47500|dTotExento=12000|bDocE=s",
        "nDia=16|cRut=76982045|cNombre=Constructora Elqui Ltda.|nActiv=cp|nTipoDoc=nc|lNumDoc=301|"
        "lNumDocRef=4501|bNula=n|dTotNeto=10000|dIva=1900|bDocE=s"}},
    Ejemplo{"Libro de Venta Exportación.xls", 16, 3, false, {
        "cNombre=Andes Tools Corp.|cNumRef=EXP-001|nDia=15|nActiv=cp|nTipoDoc=fa|lNumDoc=120|bNula=n|"
        "cNumConocExp=BL-88231|dConocExp=15/03/2021|dCumplido=20/03/2021|cNumDeclaExp=DUS-552310|"
        "dDeclaExp=14/03/2021|cNombreMoneda=Dólar|dTipoCambio=725,5|dMontoMonExt=12000|dMontoMonNac=8706000|bDocE=s",
        "cNombre=Pacific Hardware Ltd.|cNumRef=EXP-002|nDia=22|nActiv=cp|nTipoDoc=fa|lNumDoc=121|bNula=n|"
        "cNumConocExp=BL-88304|dConocExp=22/03/2021|dCumplido=29/03/2021|cNumDeclaExp=DUS-552377|"
        "dDeclaExp=21/03/2021|cNombreMoneda=Dólar|dTipoCambio=718|dMontoMonExt=5000|dMontoMonNac=3590000|bDocE=s",
        "cNombre=Andes Tools Corp.|cNumRef=EXP-001|nDia=30|nActiv=cp|nTipoDoc=nc|lNumDoc=15|lNumDocRef=120|"
        "bNula=n|cNombreMoneda=Dólar|dTipoCambio=712|dMontoMonExt=500|dMontoMonNac=356000|bDocE=s"}},
    Ejemplo{"Libro de Venta con Boletas.xls", 13, 3, false, {
        "nDia=1|bNula=n|nActiv=cp|nTipoVta=d|cCaja=1|lBoletaIni=10001|lBoletaFin=10250|dTotNeto=1260504|bDocE=s",
        "nDia=1|bNula=n|nActiv=cp|nTipoVta=ex|cCaja=1|lBoletaIni=501|lBoletaFin=512|dTotExento=35000|bDocE=s",
        "nDia=2|bNula=n|nActiv=cp|nTipoVta=pe|cCaja=2|lBoletaIni=1|lBoletaFin=42|dTotNeto=420168|"
        "sMaqVCPME=POS-01|ndCantVCPME=42|bDocE=s"}},
    Ejemplo{"Libro de Devolución de Ventas con Boleta.xls", 15, 3, false, {
        "nDia=10|nActiv=cp|lNumBoleta=10020|dTotNeto=8403|nMesDev=0|bDocE=s",
        "nDia=18|nActiv=cp|lNumBoleta=9850|dTotNeto=16807|nMesDev=1|bDocE=s",
        "nDia=25|nActiv=cp|lNumBoleta=505|dTotExento=5000|nMesDev=2|bDocE=s"}},
    Ejemplo{"Libro Guía de Despacho.xls", 14, 3, false, {
        "cRut=76982045|cNombre=Constructora Elqui Ltda.|nTipoDoc=fa|lNumDoc=701|nDia=3|bNula=n|dTotNeto=99000|bDocE=s",
        "cRut=77650312|cNombre=Comercial Limarí SpA|nTipoDoc=fa|lNumDoc=702|nDia=8|bNula=n|dTotNeto=180000|bDocE=s",
        "cRut=77650312|cNombre=Comercial Limarí SpA|nTipoDoc=fa|lNumDoc=703|nDia=15|bNula=n|dTotNeto=70000|bDocE=s"}},
};
// clang-format on

const Ejemplo* ejemplo(const QString& nombre)
{
    // The result points into the constant table, so it stays valid and must not be freed; an
    // unknown name gives null.
    for (const Ejemplo& e : kEjemplos)
        if (QString::fromUtf8(e.archivo) == nombre)
            return &e;
    return nullptr;
}

// The pointer refers to an element of the list bookDefinitions() returns and is good only as long
// as that list is; a code without a definition gives null.
const BookDefinition* libro(int kind)
{
    for (const BookDefinition& b : bookDefinitions())
        if (b.lId == kind)
            return &b;
    return nullptr;
}

// The value of one example cell as a source file carries it.
QString valorEjemplo(const QString& columna, const QString& valor)
{
    // For cRut=77650312 the cell text becomes "77650312-6". The hyphen also keeps it from being
    // read as a number later, so a RUT is written as text.
    return esColumnaRut(columna) ? valor + QLatin1Char('-') + DigitoVerificador(valor) : valor;
}

} // namespace

// lugar is the book's place in bookDefinitions(), counted from 1, and not its code. A place out of
// range, or a book with no workbook here, gives an empty name.
QString libroEjemplo(int lugar, int mes, int ano)
{
    const std::vector<BookDefinition>& libros = bookDefinitions();
    if (lugar < 1 || lugar > static_cast<int>(libros.size()))
        return QString();
    // The two payroll books changed layout from September 2021: their workbook of that layout has
    // the loan column.
    const bool desde2021 = ano >= 2021 && mes >= 9;
    // The first workbook of the book is taken whatever its layout, and a later one replaces it
    // only if its loan flag fits the period. For book 10, March 2021 keeps "Libro de
    // Remuneraciones.xls" and September 2021 moves on to "Libro de Remuneraciones2021.xls". A book
    // with a single workbook gets that one for any period.
    const Ejemplo* elegido = nullptr;
    for (const Ejemplo& e : kEjemplos)
        if (e.libro == libros[static_cast<size_t>(lugar - 1)].lId && (!elegido || e.prestamo == desde2021))
            elegido = &e;
    return elegido ? QString::fromUtf8(elegido->archivo) : QString();
}

// nombre selects the contents and path only says where they go, so the two need not agree; the
// installer's build relies on this to write under a temporary name.
bool writeSampleWorkbook(const QString& nombre, const QString& path, QString& error)
{
    const Ejemplo* e = ejemplo(nombre);
    const BookDefinition* b = e ? libro(e->libro) : nullptr;
    // One test covers both an unknown workbook name and a book code without a definition.
    if (!b) {
        error = QStringLiteral("No hay libro de ejemplo ") + nombre;
        return false;
    }
    // The position in this list is the sheet column for the heading and the records alike. Leaving
    // ndPrestamo out here, rather than while writing, closes the gap for the fields after it.
    std::vector<const BookField*> campos;
    for (const BookField& f : b->campos)
        if (e->prestamo || f.cNombre != QLatin1String("ndPrestamo"))
            campos.push_back(&f);
    vt::xlsx::Workbook book(path);
    // The same workbook, laid out again, is the same file.
    book.setCreated(QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC));
    if (!book.addSheet(b->cCarpeta)) {
        error = QStringLiteral("No se pudo crear la hoja ") + b->cCarpeta;
        return false;
    }
    vt::xlsx::CellStyle cabecera;
    cabecera.bold = true;
    cabecera.border = true;
    for (size_t c = 0; c < campos.size(); ++c) {
        const int columna = static_cast<int>(c);
        book.writeText(0, columna, campos[c]->cNomUser, cabecera);
        // Width follows the caption plus 2, with 10 as the least: a caption of 20 characters gives
        // 22, one of 5 gives 10.
        book.setColumnWidth(columna, columna, std::max<qsizetype>(10, campos[c]->cNomUser.size() + 2));
    }
    int fila = 0;
    for (const char* registro : e->registros) {
        // Counted up before writing, because row 0 holds the captions; the examples land in rows 1
        // to 3.
        ++fila;
        // Values common to all examples of a workbook. They go in first so that a pair of the same
        // name in the record replaces them, and they show only where the book has such a column.
        QHash<QString, QString> valores{{QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                                        {QStringLiteral("nbMes"), QString::number(e->mes)},
                                        {QStringLiteral("nMesWrk"), QString::number(e->mes)},
                                        {QStringLiteral("nAno"), QStringLiteral("2021")}};
        for (const QString& par : QString::fromUtf8(registro).split(QLatin1Char('|'))) {
            // Splits at the first "=", so a value may contain another one, but never a "|", which
            // has already ended the pair.
            const qsizetype igual = par.indexOf(QLatin1Char('='));
            valores.insert(par.left(igual), par.mid(igual + 1));
        }
        for (size_t c = 0; c < campos.size(); ++c) {
            // The lookup goes from field to value and is case-sensitive. A pair whose name is not
            // a field of this sheet is dropped without a message, so a misspelt name in the table
            // shows up only as an empty cell.
            const auto v = valores.constFind(campos[c]->cNombre);
            if (v == valores.constEnd())
                continue;
            const int columna = static_cast<int>(c);
            const QString texto = valorEjemplo(campos[c]->cNombre, *v);
            // Amounts and counts as numbers, as a spreadsheet of the book holds them.
            bool numero = false;
            // Works on a copy, as replace() changes the string in place and texto must keep its
            // comma if it is written as text. "725,5" is read as 725.5, while a date such as
            // "15/03/2021" fails to convert and stays text.
            const double n = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
            // Both conditions are needed: digits in a field of another type stay text as typed,
            // and a value that does not convert is written as text even in an "N" or "E" field.
            if (numero && (campos[c]->cTipo == QLatin1String("N") || campos[c]->cTipo == QLatin1String("E")))
                book.writeNumber(fila, columna, n);
            else
                book.writeText(fila, columna, texto);
        }
    }
    // The outcome of the whole write is that of close(), which also fills error; the cell writes
    // above are not checked one by one.
    return book.close(error);
}

// Can be run again: workbooks already present are passed over and the missing ones are built. The
// first failure ends the run, so later workbooks are not tried, while those finished before it
// remain.
StoresReport layOutSampleWorkbooks(const QString& rootIn)
{
    StoresReport report;
    const QString root = QDir::cleanPath(rootIn);
    for (const Ejemplo& e : kEjemplos) {
        const QString nombre = QString::fromUtf8(e.archivo);
        const QString relative = QLatin1String(kSampleWorkbooksFolder) + QLatin1Char('/') + nombre;
        const QString full = root + QLatin1Char('/') + relative;
        // A non-empty answer means the file is there; it is left as it is, even if its contents
        // differ from the table's.
        if (!vt::fs::findFile(full).isEmpty())
            continue;
        // The callback writes to the path it is handed, not to full. It passes nombre separately
        // because the temporary path is no key of the table.
        const bool hecho = buildMissingFile(
            root, relative,
            [&](const QString& temporal, QString& message) {
                // The spreadsheet writer's own temporary beside the build's, left by a killed run.
                vt::fs::removeFile(temporal + QStringLiteral(".part"));
                return writeSampleWorkbook(nombre, temporal, message);
            },
            report);
        // The report comes back with what buildMissingFile has put in it so far.
        if (!hecho)
            return report;
    }
    return report;
}

} // namespace vt::ia
