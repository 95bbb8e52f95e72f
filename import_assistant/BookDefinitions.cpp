// The books the assistant imports, as the engine's definitions database holds them: kind code, title,
// folder under the taxpayer's IMPORT folder and the fields of the one record type, each with its column
// name, display name, user name, mandatory mark and value kind.

#include "import_assistant/BookDefinitions.h"

#include <array>

namespace vt::ia {

namespace {

// Builds the in-memory list of book definitions from constant tables. build() walks kBooks, puts
// the branch, month and year columns ahead of a book's own columns and hands each name to field(),
// which asks captionOf() for the caption and kindOf() for the value kind. Both work from the
// spelling of the column name, after looking in small exception tables, so a new column needs a
// table entry only where its spelling would mislead. bookDefinitions() runs this once and keeps
// the result, which bookTitle() searches; procesoDePlantilla() uses a separate list of its own.
struct Caption {
    const char* column;
    const char* display;
};

// Captions of the columns whose names say little to an office user; the others are read from
// the column name itself (type prefix dropped, words split).
constexpr std::array kCaptions{
    Caption{"nMesWrk", "Mes"},
    Caption{"nbMes", "Mes"},
    Caption{"nAno", "Año"},
    Caption{"cSucursal", "Sucursal"},
    Caption{"dFechaDoc", "Fecha Documento"},
    Caption{"nTipoDoc", "Tipo Documento"},
    Caption{"cRut", "Rut"},
    Caption{"sRut", "Rut"},
    Caption{"cNombre", "Nombre"},
    Caption{"sNombre", "Nombre"},
    Caption{"sDireccion", "Dirección"},
    Caption{"nDia", "Día"},
    Caption{"lNumDoc", "Número Documento"},
    Caption{"nlNumDoc", "Número Documento"},
    Caption{"lNumDocRef", "Número Documento Referencia"},
    Caption{"cNumRef", "Número Referencia"},
    Caption{"bNula", "Nula"},
    Caption{"dTotNeto", "Total Neto"},
    Caption{"dIva", "IVA"},
    Caption{"dTotExento", "Total Exento"},
    Caption{"cDatoUsuario", "Dato Usuario"},
    Caption{"sDatoUsuario", "Dato Usuario"},
    Caption{"nActiv", "Actividad"},
    Caption{"bDocE", "Documento Electrónico"},
    Caption{"bOrigenNacional", "Origen Nacional"},
    Caption{"nTipoVta", "Tipo Venta"},
    Caption{"cCaja", "Caja"},
    Caption{"lBoletaIni", "Boleta Inicial"},
    Caption{"lBoletaFin", "Boleta Final"},
    Caption{"lNumBoleta", "Número Boleta"},
    Caption{"nMesDev", "Tipo Devolución"},
    Caption{"nbTipo", "Tipo Retención"},
    Caption{"ndBruto", "Monto Bruto"},
    Caption{"ndImpto", "Impuesto"},
    Caption{"dcfactfijo", "Crédito Fiscal Activo Fijo"},
    Caption{"dcfrealizable", "Crédito Fiscal Realizable"},
    Caption{"dcfgastos", "Crédito Fiscal Gastos"},
    Caption{"dcfotros", "Crédito Fiscal Otros"},
    Caption{"divairreactfijo", "IVA Irrecuperable Activo Fijo"},
    Caption{"divairrerea", "IVA Irrecuperable Realizable"},
    Caption{"divairregastos", "IVA Irrecuperable Gastos"},
    Caption{"divairreotros", "IVA Irrecuperable Otros"},
    Caption{"dartsuntuarios", "Artículos Suntuarios"},
    Caption{"ivatotret", "IVA Retenido Total"},
    Caption{"ivaparret", "IVA Retenido Parcial"},
    Caption{"bDocSuper", "Compra Supermercado"},
    Caption{"bINMUEBLE", "Inmueble"},
    Caption{"cOtrosBR", "Otros Bienes Raíces"},
};

// kindOf() looks here before it tests prefixes, because a leading "d" otherwise means an amount:
// without its entry "dFechaDoc" would come out as "N".
constexpr std::array kDates{"dFechaDoc", "dConocExp", "dCumplido", "dDeclaExp"};
// Coded columns whose codes are letters (the activity "cp", "sp"...): text, not numbers.
constexpr std::array kTexts{"nTipoDoc", "nTipoVta", "cCaja", "nActiv"};

// The table lookup is exact, letter case included, and comes first; a column without an entry gets
// its caption from its own capitals.
QString captionOf(const QString& column)
{
    for (const Caption& c : kCaptions)
        if (column == QLatin1String(c.column))
            return QString::fromUtf8(c.display);
    // "ndSueldoBase" -> "Sueldo Base": the small type prefix goes, capitals start words.
    int start = 0;
    // Stops at the first character that is not a lowercase letter, which may be a digit:
    // "d12Harina" starts at 1 and gives "12Harina".
    while (start < column.size() && column.at(start).isLower())
        ++start;
    // A name without capitals or digits, such as "dcerveza", is skipped to its end; going back to
    // 0 keeps the whole name as the caption instead of an empty one.
    if (start == column.size())
        start = 0;
    QString words;
    for (int i = start; i < column.size(); ++i) {
        const QChar ch = column.at(i);
        // A blank goes only between a lowercase letter and a capital, so runs of capitals stay
        // together: "ndImpCRED751" becomes "Imp CRED751" and "dBebAAzu" becomes "Beb AAzu".
        if (i > start && ch.isUpper() && column.at(i - 1).isLower())
            words += QLatin1Char(' ');
        words += ch;
    }
    return words;
}

// The order of the tests matters: the two exception tables go first, then the prefixes, with "nd"
// ahead of plain "n". Comparisons respect letter case.
QString kindOf(const QString& column)
{
    for (const char* d : kDates)
        if (column == QLatin1String(d))
            return QStringLiteral("D");
    for (const char* t : kTexts)
        if (column == QLatin1String(t))
            return QStringLiteral("T");
    if (column.startsWith(QLatin1Char('c')) || column.startsWith(QLatin1Char('s')))
        return QStringLiteral("T");
    // The second character must not be a lowercase letter, which lets a digit pass too: "bDocE"
    // and "b60000UTM" are both flags.
    if (column.size() > 1 && column.at(0) == QLatin1Char('b') && !column.at(1).isLower())
        return QStringLiteral("L");
    // Has to precede the test for "n", or amounts such as "ndBruto" would become whole numbers.
    // "nDia" is not caught here because its "D" is a capital.
    if (column.startsWith(QLatin1String("nd")) || column.startsWith(QLatin1Char('d')))
        return QStringLiteral("N");
    // Takes days, months, years and document numbers, for example "nDia", "nbMes" and "lNumDoc".
    if (column.startsWith(QLatin1Char('n')) || column.startsWith(QLatin1Char('l')))
        return QStringLiteral("E");
    // Names without a known prefix, such as "ivatotret" or "ILAPagBebAAzu", count as amounts.
    return QStringLiteral("N");
}

struct BookSource {
    int kind;
    // Read as UTF-8, so accents are allowed here; the other strings of this struct are read as
    // Latin-1 and must stay plain ASCII.
    const char* title;
    const char* folder;
    // Differs between books: "nbMes" for book 10, "nMesWrk" for the others. build() makes a field
    // of it and also adds it to the mandatory names.
    const char* month;
    // Blank-separated, besides month and year: every column the book's loader in the main program
    // reads without a Null test (the purchases' electronic flag, the sales' activity...), so a
    // template cannot leave out what the injection would stop at.
    const char* mandatory;
    // The compiler joins adjacent literals, so a piece followed by another must end in a blank, or
    // the last name of one and the first of the next would fuse into a single column.
    const char* columns; // blank-separated data columns read by the main program
};

// clang-format off
constexpr std::array kBooks{
    BookSource{10, "Libro de Remuneraciones", "Remuneraciones", "nbMes", "sRut",
        "sRut sNombre sDatoUsuario ndSueldoBase ndHorasExtras ndGratificacion ndBonos ndRegalias ndOtrasRemTrib "
        "ndColacion ndMovilizacion ndAsignacFam ndOtrosIngNoRenta ndImponiblePrev ndCotizSalud ndCotizPension "
        "ndGratificacionZF ndImptoUnico ndMayRetSolicitada ndOtrosDescuentos ndCotizacAdicio ndCotizacMutual bAcogido "
        "ndDepositoAPV ndCotizaVol ndSeguroDesPer ndSeguroDesEmp ndTipoServ ndImpCRED ndImpCRED751 ndPrestamo"},
    BookSource{11, "Libro de Retenciones", "Retenciones", "nMesWrk", "sRut nDia nlNumDoc nbTipo",
        "sRut sNombre sDireccion nDia nlNumDoc sDatoUsuario ndBruto ndIncremento ndImpto ndCredito nbTipo ndPrestamo"},
    BookSource{12, "Libro de Compras", "Compras", "nMesWrk", "bOrigenNacional cRut nTipoDoc dFechaDoc lNumDoc bDocE",
        "bOrigenNacional cRut cNombre nTipoDoc cNumRef dFechaDoc lNumDoc lNumDocRef dNetoOtros dNetoActFijo "
        "dNetoRealizable dNetoGastos dExenOtros dExenActFijo dExenActRealizable dExenGastos dcfactfijo dcfrealizable "
        "dcfgastos dcfotros divairreactfijo divairrerea divairregastos divairreotros dartsuntuarios dilapagpislicwhi "
        "dilaimppislicwhi dilapagvinchachi dilaimpvinchachi dilapagcervezas dilaimpcervezas dilapagbeba dilaimpbeba "
        "cDatoUsuario dBase1 dVariable1 dBase2 dVariable2 b60000UTM ivatotret ivaparret d12Harina nd4Carne bDocE "
        "Arecibo ILAPagBebAAzu ILAImpBebAAzu dTIVAIrreActFijo dTIVAIrreRea dTIVAIrreGastos dTIVAIrreOtros "
        // Read by the loader from 2015, 2016 and 2017: the record table must have them.
        "bDocSuper bINMUEBLE cOtrosBR"},
    BookSource{9, "Libro de Ventas Factura Venta Nacional", "VentasNacional", "nMesWrk", "nDia cRut cNombre nActiv nTipoDoc lNumDoc",
        "nDia cRut cNombre cDatoUsuario nActiv nTipoDoc lNumDoc lNumDocRef bNula dTotNeto dIva dTotExento "
        "ndIvaRetenido dArtSun dLicPisVin dVinChaChi dBaseImpArtSun50 dImpArtSun50 dBaseImpArtSun15 dImpArtSun15 "
        "ndBaseHarina ndBaseCarne dcerveza dbeba d12Harina d5Carne dRebaja65 dIVAIrrecuperable bDocE delGiro "
        "dBebAAzu bINMUEBLE"},
    BookSource{16, "Libro de Ventas Exportación", "Exportaciones", "nMesWrk", "nDia nActiv nTipoDoc lNumDoc",
        "cNombre cNumRef nDia cDatoUsuario nActiv nTipoDoc lNumDoc lNumDocRef bNula cNumConocExp dConocExp "
        "dCumplido cNumDeclaExp dDeclaExp cNombreMoneda dTipoCambio dMontoMonExt dMontoMonNac bDocE"},
    BookSource{13, "Libro de Ventas con Boletas", "Boletas", "nMesWrk", "nDia nTipoVta nActiv lBoletaIni lBoletaFin",
        "nDia bNula nActiv cDatoUsuario nTipoVta cCaja lBoletaIni lBoletaFin dTotNeto dTotExento dArtSun "
        "dVinChaChi dcerveza dbeba dLicPisVin dBebAAzu sMaqVCPME ndCantVCPME bDocE"},
    BookSource{15, "Libro de Ventas Devolución de Ventas con Boletas", "DevolucionBoletas", "nMesWrk",
        "nDia nActiv lNumBoleta nMesDev",
        "nDia nActiv cDatoUsuario lNumBoleta dTotNeto dTotExento nMesDev dArtSun dVinChaChi dcerveza dbeba "
        "dLicPisVin dBebAAzu bDocE"},
    BookSource{14, "Libro de Guias de Despachos", "GuiasDespacho", "nMesWrk", "cRut cNombre nTipoDoc lNumDoc nDia",
        "cRut cNombre cDatoUsuario nTipoDoc lNumDoc nDia bNula dTotNeto bDocE"},
};
// clang-format on

BookField field(const QString& column, const QStringList& mandatory)
{
    // One caption serves as both display name and user name. The mandatory test compares whole
    // names with letter case, so a name must be spelled alike in both lists of a book.
    const QString caption = captionOf(column);
    return BookField{column, caption, caption, mandatory.contains(column) ? QStringLiteral("O") : QStringLiteral("N"),
                     kindOf(column)};
}

// The result keeps the order of kBooks. Book 14, for example, gets 3 common fields plus its 9 own,
// 12 in all, of which 7 are marked "O": its five listed names, the month and the year.
std::vector<BookDefinition> build()
{
    std::vector<BookDefinition> books;
    for (const BookSource& b : kBooks) {
        BookDefinition def{b.kind, QString::fromUtf8(b.title), QString::fromLatin1(b.folder), {}};
        QStringList mandatory = QString::fromLatin1(b.mandatory).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString month = QString::fromLatin1(b.month);
        // Must come before the fields are made, since field() looks the mark up in this list;
        // later, month and year would be marked "N".
        mandatory << month << QStringLiteral("nAno");
        // The branch is in no mandatory list, so it gets "N".
        def.campos.push_back(field(QStringLiteral("cSucursal"), mandatory));
        def.campos.push_back(field(month, mandatory));
        def.campos.push_back(field(QStringLiteral("nAno"), mandatory));
        // The list from split() owns its strings, so the loop does not depend on the temporary
        // text they were cut from.
        for (const QString& c : QString::fromLatin1(b.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            def.campos.push_back(field(c, mandatory));
        books.push_back(std::move(def));
    }
    return books;
}

} // namespace

const std::vector<BookDefinition>& bookDefinitions()
{
    // Built on the first call, and once even if threads call together; the reference returned
    // stays valid until the program ends.
    static const std::vector<BookDefinition> books = build();
    return books;
}

// A linear search by kind code: 9 gives "Libro de Ventas Factura Venta Nacional", while 1 matches
// no book and gives an empty string.
QString bookTitle(int kind)
{
    for (const BookDefinition& b : bookDefinitions())
        if (b.lId == kind)
            return b.cNombre;
    return QString();
}

// Both results start with a blank, so a caller can append them directly after a label.
QString procesoDePlantilla(int lIdDoc)
{
    static constexpr std::array kCertificados{"Remuneraciones", "Gratificaciones", "Depositos Convenidos",
                                              "Subsidio de Incapacidad Laboral", "Trabajo Pesado"};
    // The range test guards the index, which is the kind less one: 3 reads element 2, "Depositos
    // Convenidos". Zero, negative numbers and the book codes 9 to 16 fall through.
    if (lIdDoc >= 1 && lIdDoc <= static_cast<int>(kCertificados.size()))
        return QLatin1Char(' ') + QString::fromUtf8(kCertificados[static_cast<size_t>(lIdDoc - 1)]);
    // The names are those of the certificate processes; a book's template is not one of them.
    return QStringLiteral(" No Reconocido");
}

} // namespace vt::ia
