// The initial layouts of the pre-printed Form 29 pages: the front and back items of the working period
// (header items, then codes by period), each with its printed text.

#include "printing/form29/ItemLists.h"

#include "form29/CodeStore.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrintLayout.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"

#include <array>

namespace {

// Front codes by the period from which they print (0 always), in row order.
constexpr std::array<int16_t, 104> kFrenteSiempre = {
    585, 586, 714, 515, 20,  142, 715, 587, 720, 110, 503, 502, 716, 717, 111, 512, 513, 509, 510, 708, 709,
    516, 517, 500, 501, 154, 518, 713, 538, 511, 514, 564, 521, 566, 560, 584, 562, 519, 520, 524, 525, 527,
    528, 531, 532, 534, 535, 536, 553, 504, 593, 594, 592, 539, 718, 164, 127, 544, 523, 712, 537, 89,  50,
    48,  151, 153, 54,  56,  588, 589, 91,  92,  93,  94,  77,  62,  123, 703, 152, 70,  66,  721, 722, 724,
    723, 595, 30,  565, 700, 563, 120, 701, 115, 542, 702, 68,  122, 711, 1,   2,   5,   583, 730, 729};
// A group of codes that begins to print in one period. Cantidad must equal the number of codes
// listed: the unused places of codigos are zero, so a larger count would add rows of code 0 and a
// smaller one would drop codes.
struct Agregado {
    int desde;
    std::array<int16_t, 8> codigos;
    int cantidad;
};
// Short name for the shared table, whose first four codes form the last front group below.
static constexpr const auto& renta = vt::f29::kCodigosRenta2021;
// Must stay in ascending order of desde, because codigosDelPeriodo stops at the first group still
// to come. The order is also that of the rows. Period 201412 takes the groups up to 201411, 17
// codes after the 104 fixed ones, 121 rows in all.
constexpr std::array<Agregado, 9> kFrenteAgregados = {
    {{201008, {731, 732, 733, 734, 735}, 5},
     {201102, {738, 739, 740, 741, 742, 743, 744, 745}, 8},
     {201304, {750}, 1},
     {201410, {751}, 1},
     {201411, {755, 756}, 2},
     {201503, {757, 758, 759, 760}, 4},
     {201507, {761, 762}, 2},
     {201601, {763, 764, 765, 766}, 4},
     {vt::f29::kDesdeCodigosRenta2021, {renta[0], renta[1], renta[2], renta[3]}, 4}}};
// The last fifteen, from 6 to 314, are the codes of kAntecedentes. Their rows are present in every
// period; only their text depends on the mark of changed data.
constexpr std::array<int16_t, 79> kReversoSiempre = {
    529, 409, 530, 522, 526, 113, 28,  548, 540, 541, 549, 550, 577, 32,  150, 146, 545, 710, 602, 546,
    575, 576, 574, 33,  580, 149, 582, 85,  551, 559, 508, 533, 552, 603, 506, 507, 556, 557, 558, 543,
    573, 598, 39,  554, 597, 555, 596, 704, 705, 706, 160, 161, 570, 126, 128, 571, 572, 568, 590, 547,
    707, 73,  130, 591, 6,   610, 611, 612, 8,   53,  613, 9,   601, 604, 55,  44,  726, 313, 314};
// Ascending like the front groups. From 201410 on both apply, and the back has 79 + 8 = 87 rows.
constexpr std::array<Agregado, 2> kReversoAgregados = {
    {{201008, {736, 725, 737, 727, 728}, 5}, {201410, {752, 753, 754}, 3}}};

// Identification items: printed only while the mark that they changed is set.
struct Antecedente {
    int16_t codigo;
    const char* item;
};
// Pairs each code with the name of its variable in gImpresionF29. Codes 1, 2 and 5 are left out
// because they print without the mark and depend on the taxpayer kind.
constexpr std::array<Antecedente, 15> kAntecedentes = {{{6, "Calle"},
                                                        {8, "Comuna"},
                                                        {9, "fono"},
                                                        {44, "DomicilioPostal"},
                                                        {53, "Region"},
                                                        {55, "Correo"},
                                                        {313, "RutContador"},
                                                        {314, "RutRepresentante"},
                                                        {601, "fax"},
                                                        {604, "movil"},
                                                        {610, "No"},
                                                        {611, "Depto"},
                                                        {612, "villa"},
                                                        {613, "Codigo"},
                                                        {726, "ComunaPostal"}}};

// The working period as YYYYMM, the form in which the groups give their start: 2014 and 11 give
// 201411.
int periodo() { return gAnoTrabajo * 100 + gMesTrabajo; }

// The rows always printed, then the groups whose first period has come.
template <size_t N, size_t M>
std::vector<int16_t> codigosDelPeriodo(const std::array<int16_t, N>& siempre, const std::array<Agregado, M>& agregados,
                                       int periodo)
{
    std::vector<int16_t> codigos(siempre.begin(), siempre.end());
    for (const Agregado& g : agregados) {
        // Leaving the loop here is right only while the groups are in ascending order; a group
        // placed after a later one would be missed.
        if (periodo < g.desde)
            break;
        codigos.insert(codigos.end(), g.codigos.begin(), g.codigos.begin() + g.cantidad);
    }
    return codigos;
}

// The item's name and its report parameter are the same text, "Cod_01" for code 1, unlike the
// header items, which have a separate name for each.
void agregaCodigo(ListCod& codigos, int16_t codigo, const QString& valor)
{
    const QString nombre = vt::printing::itemParameter(codigo);
    codigos.Add(nombre, nombre, -1, -1, valor, 0);
}

} // namespace

// Cuts single characters out of the stored month and RUT by position, so both need their full
// width: "03" gives "0" and "3", while "3" would fill the first box and leave the second empty.
// Names are compared with case, and "Cod_15_Mes1" and "Cod_15_mes2" do differ in it.
QString vt::printing::headerItemText(const QString& codigo)
{
    const QString mes = LeeVar(gImpresionF29, QStringLiteral("Mes"));
    const QString rut = LeeVar(gImpresionF29, QStringLiteral("Rut"));
    if (codigo == QLatin1String("Cod_15_Mes1"))
        return mes.mid(0, 1);
    if (codigo == QLatin1String("Cod_15_mes2"))
        return mes.mid(1, 1);
    if (codigo == QLatin1String("Cod_15_anio"))
        return LeeVar(gImpresionF29, QStringLiteral("Agno"));
    // In "12.345.678-5" the check digit is at index 11, after two dots and the hyphen. A shorter
    // text gives an empty result.
    if (codigo == QLatin1String("Cod_03_dv"))
        return rut.mid(11, 1);
    if (codigo == QLatin1String("TipoEmp"))
        return gTipoRutContribuyente == 0 ? QStringLiteral("1") : QStringLiteral("0");
    // The eight digits of NN.NNN.NNN-D, skipping the dots.
    static constexpr std::array<int, 8> kDigitos = {1, 2, 4, 5, 6, 8, 9, 10};
    // The table holds positions counted from 1, hence the - 1 below. For "Cod_03_n3" in
    // "12.345.678-5", n is 3, the position is 4, and index 3 reads "3".
    if (codigo.startsWith(QLatin1String("Cod_03_n"))) {
        const int n = codigo.mid(8).toInt();
        // A suffix that is not a number converts to 0, so this range check also rejects it and
        // keeps the index inside the table.
        if (n >= 1 && n <= 8)
            return rut.mid(kDigitos[size_t(n - 1)] - 1, 1);
    }
    return {};
}

// Front rows must get their text here, because TextoCodigoImpresion has no case for 583 and would
// look it up among the printed values.
QString vt::printing::frontItemText(int16_t codigo)
{
    if (codigo == 583)
        return gModificaAntecedentes ? QStringLiteral("X") : QString();
    return TextoCodigoImpresion(codigo);
}

QString vt::printing::itemParameter(int16_t codigo)
{
    // The cases are the one-digit codes found in the two pages' rows. Any other code is written
    // without padding, so 20 gives "Cod_20".
    switch (codigo) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 8:
    case 9: return QStringLiteral("Cod_0%1").arg(codigo);
    default: return QStringLiteral("Cod_%1").arg(codigo);
    }
}

// Tries three sources in turn: the name fields, the identification items, then the table of
// printed values. The first that knows the code decides, even when its text is empty.
QString TextoCodigoImpresion(int16_t codigo)
{
    // Kind 0 prints only code 1 of the three name fields, leaving 2 and 5 empty.
    const bool empresa = gTipoRutContribuyente == 0;
    switch (codigo) {
    case 1: return LeeVar(gImpresionF29, QStringLiteral("Paterno"));
    case 2: return empresa ? QString() : LeeVar(gImpresionF29, QStringLiteral("Materno"));
    case 5: return empresa ? QString() : LeeVar(gImpresionF29, QStringLiteral("Nombres"));
    default: break;
    }
    // Without the mark these codes return an empty text at once and do not fall through to an
    // entry of the same number in gValoresImpresionF29.
    for (const Antecedente& a : kAntecedentes) {
        if (a.codigo == codigo)
            return gModificaAntecedentes ? LeeVar(gImpresionF29, QString::fromLatin1(a.item)) : QString();
    }
    const QString texto =
        codigo >= 0 && codigo < gValoresImpresionF29.size() ? gValoresImpresionF29[codigo] : QString();
    // A negative is recognised by its opening parenthesis, so "(1.500)" in code 721 prints as
    // nothing, while other codes keep it.
    if (codigo >= 721 && codigo <= 724 && texto.startsWith(QLatin1Char('(')))
        return {};
    return texto;
}

void CargaItemsAnversoF29(ListCod& codigos)
{
    static constexpr std::array<std::pair<const char*, const char*>, 12> kCabecera = {{{"caracter1_Mes", "Cod_15_Mes1"},
                                                                                       {"caracter2_Mes", "Cod_15_mes2"},
                                                                                       {"Cod_15_Año", "Cod_15_anio"},
                                                                                       {"Caracter1_RUT", "Cod_03_n1"},
                                                                                       {"Caracter2_RUT", "Cod_03_n2"},
                                                                                       {"Caracter3_RUT", "Cod_03_n3"},
                                                                                       {"Caracter4_RUT", "Cod_03_n4"},
                                                                                       {"Caracter5_RUT", "Cod_03_n5"},
                                                                                       {"Caracter6_RUT", "Cod_03_n6"},
                                                                                       {"Caracter7_RUT", "Cod_03_n7"},
                                                                                       {"Caracter8_RUT", "Cod_03_n8"},
                                                                                       {"Digito_verif", "Cod_03_dv"}}};
    // The first text is the item's name and the second the parameter, which headerItemText must
    // know by exactly this spelling or the item stays empty.
    for (const auto& [muestra, parametro] : kCabecera) {
        const QString p = QString::fromLatin1(parametro);
        // The name is read as UTF-8 because "Cod_15_Año" has a letter outside ASCII; the
        // parameters are plain ASCII.
        codigos.Add(QString::fromUtf8(muestra), p, -1, -1, vt::printing::headerItemText(p), 0);
    }
    for (const int16_t c : vt::printing::frontItemCodes(periodo()))
        agregaCodigo(codigos, c, vt::printing::frontItemText(c));
    // The same rule as "TipoEmp" in headerItemText; the two must agree.
    codigos.Add(QStringLiteral("TipoEmp"), QStringLiteral("TipoEmp"), -1, -1,
                gTipoRutContribuyente == 0 ? QStringLiteral("1") : QStringLiteral("0"), 0, false);
}

void CargaItemsReversoF29(ListCod& codigos)
{
    // The back can ask TextoCodigoImpresion directly, since 583 is a row of the front only.
    for (const int16_t c : vt::printing::backItemCodes(periodo()))
        agregaCodigo(codigos, c, TextoCodigoImpresion(c));
}

// Works from its argument and not from the working period, so it can be asked about any month.
// Before 201008 it gives just the 104 fixed codes.
std::vector<int16_t> vt::printing::frontItemCodes(int periodo)
{
    return codigosDelPeriodo(kFrenteSiempre, kFrenteAgregados, periodo);
}

std::vector<int16_t> vt::printing::backItemCodes(int periodo)
{
    return codigosDelPeriodo(kReversoSiempre, kReversoAgregados, periodo);
}
