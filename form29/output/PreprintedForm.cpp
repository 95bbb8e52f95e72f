// The Form 29 on the official pre-printed sheet: values only, each at its place on the sheet in cm, for the
// layout before 2006 and the layout from 2006 (front and back).

#include "form29/output/PreprintedForm.h"

#include "platform/print/Printers.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrtWin.h"
#include "session/FeedState.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// A code's box: X and width, the line before 2006 and from 2006 (negative: not on that sheet).
struct Casilla {
    // The number used both to index the values in `valor` and to match a "Cod_" parameter in
    // `sheetField2006`.
    int16_t codigo;
    // All in cm. Both layouts share `x` and `ancho`; only the line differs, so a box that changes
    // column or width between them needs a special case such as the one for 542.
    float x, ancho, yAntes, y2006;
};

// Any negative line means the box is absent: `imprimeCasillas` skips it and `sheetField2006` does
// not match it. Code 708, for instance, has `kNo` before 2006 and 6.45 from 2006.
constexpr float kNo = -1;

// Adding a row means raising the array size too: too many entries do not compile, while too few
// leave zeroed boxes that would print code 0 at the sheet's corner. A line inserted in 2006 moves
// those below it: 708 and 709 take 6.45, so 516 goes from 6.45 to 6.85.
constexpr std::array<Casilla, 82> kFrente = {{
    {585, 10.2f, 4.2f, 3.35f, 3.35f},   {20, 15.1f, 4.2f, 3.35f, 3.35f},    {586, 10.2f, 4.2f, 3.75f, 3.75f},
    {142, 15.1f, 4.2f, 3.75f, 3.75f},   {515, 10.2f, 4.2f, 4.15f, 4.15f},   {587, 15.1f, 4.2f, 4.15f, 4.15f},
    {503, 10.2f, 4.2f, 4.85f, 4.85f},   {502, 15.1f, 4, 4.85f, 4.85f},      {110, 10.2f, 4.2f, 5.25f, 5.25f},
    {111, 15.1f, 4, 5.25f, 5.25f},      {512, 10.2f, 4.2f, 5.65f, 5.65f},   {513, 15.1f, 4, 5.65f, 5.65f},
    {509, 10.2f, 4.2f, 6.05f, 6.05f},   {510, 15.1f, 4, 6.05f, 6.05f},      {708, 10.2f, 4.2f, kNo, 6.45f},
    {709, 15.1f, 4, kNo, 6.45f},        {516, 10.2f, 4.2f, 6.45f, 6.85f},   {517, 15.1f, 4, 6.45f, 6.85f},
    {500, 10.2f, 4.2f, 6.85f, 7.25f},   {501, 15.1f, 4, 6.85f, 7.25f},      {154, 15.1f, 4, 7.25f, 7.65f},
    {518, 15.1f, 4, 7.65f, 8.05f},      {538, 15.1f, 4, 8.05f, 8.45f},      {511, 10.2f, 4.2f, 9.35f, 9.55f},
    {514, 15.1f, 4.2f, 9.35f, 9.55f},   {564, 10.2f, 4.2f, 10.05f, 10.25f}, {521, 15.1f, 4.2f, 10.05f, 10.25f},
    {566, 10.2f, 4.2f, 10.45f, 10.65f}, {560, 15.1f, 4.2f, 10.45f, 10.65f}, {584, 10.2f, 4.2f, 10.85f, 11.05f},
    {562, 15.1f, 4.2f, 10.85f, 11.05f}, {519, 10.2f, 4.2f, 11.58f, 11.78f}, {520, 15.1f, 4, 11.58f, 11.78f},
    {524, 10.2f, 4.2f, 11.98f, 12.18f}, {525, 15.1f, 4, 11.98f, 12.18f},    {527, 10.2f, 4.2f, 12.38f, 12.58f},
    {528, 15.1f, 4, 12.38f, 12.58f},    {531, 10.2f, 4.2f, 12.78f, 12.98f}, {532, 15.1f, 4, 12.78f, 12.98f},
    {534, 10.2f, 4.2f, 13.18f, 13.38f}, {535, 15.1f, 4, 13.18f, 13.38f},    {536, 10.2f, 4.2f, 13.58f, 13.78f},
    {553, 15.1f, 4, 13.58f, 13.78f},    {504, 15.1f, 4, 13.98f, 14.18f},    {593, 15.1f, 4, 14.38f, 14.58f},
    {594, 15.1f, 4, 14.78f, 14.98f},    {592, 15.1f, 4, 15.18f, 15.38f},    {539, 15.1f, 4, 15.58f, 15.78f},
    {164, 15.1f, 4, 15.98f, 16.18f},    {127, 15.1f, 4, 16.38f, 16.58f},    {544, 15.1f, 4, 16.78f, 16.98f},
    {523, 15.1f, 4, 17.18f, 17.38f},    {537, 15.1f, 4, 17.58f, 17.78f},    {77, 7, 4.5f, 19.45f, 19.45f},
    {89, 15.1f, 4, 19.45f, 19.45f},     {50, 15.1f, 4, 20.1f, 20.1f},       {48, 15.1f, 4, 20.5f, 20.5f},
    {151, 15.1f, 4, 20.9f, 20.9f},      {153, 15.1f, 4, 21.3f, 21.3f},      {54, 15.1f, 4, 21.7f, 21.7f},
    {56, 15.1f, 4, 22.1f, 22.1f},       {588, 15.1f, 4, 22.5f, 22.5f},      {589, 15.1f, 4, 22.9f, 22.9f},
    {30, 4.3f, 2.6f, 23.55f, 23.55f},   {563, 7.5f, 2.5f, 23.55f, 23.55f},  {115, 10.7f, 0.8f, 23.55f, 23.55f},
    {68, 12.1f, 2.3f, 23.55f, 23.55f},  {62, 15.1f, 4, 23.55f, 23.55f},     {565, 4.3f, 2.6f, 23.95f, 23.95f},
    {120, 7.5f, 2.5f, 23.95f, 23.95f},  {542, 10.7f, 0.8f, 23.95f, 23.95f}, {122, 12.1f, 2.3f, 23.95f, 23.95f},
    {123, 15.1f, 4, 23.95f, 23.95f},    {700, 4.3f, 2.6f, kNo, 24.35f},     {701, 7.5f, 2.5f, kNo, 24.35f},
    {702, 10.7f, 0.8f, kNo, 24.35f},    {711, 12.1f, 2.3f, kNo, 24.35f},    {703, 15.1f, 4, kNo, 24.35f},
    {152, 15.1f, 4, 24.35f, 24.75f},    {70, 15.1f, 4, 24.75f, 25.15f},     {66, 15.1f, 4, 25.15f, 25.55f},
    {595, 15.1f, 4, 25.9f, 26.13f},
}};
// Before 2006 the rate of 542 has a wider box and is trimmed.
constexpr float kAncho542Antes = 0.9f;

// Kept apart from `kFrente` because the front prints the name block and the change mark between
// the two tables.
constexpr std::array<Casilla, 4> kTotales = {{{91, 15.1f, 4, 28.83f, 28.83f},
                                              {92, 15.1f, 4, 29.23f, 29.23f},
                                              {93, 15.1f, 4, 29.63f, 29.63f},
                                              {94, 15.1f, 4, 30.03f, 30.03f}}};

// Same rules as `kFrente`. The 2006 lines are not a constant shift of the earlier ones: 522 rises
// from 4.15 to 4.05, while 602 falls from 11.25 to 11.45 below the added 710.
constexpr std::array<Casilla, 64> kReverso = {{
    {529, 7.1f, 5.2f, 2.5f, 2.5f},      {530, 7.1f, 5.2f, 2.9f, 2.9f},      {409, 15.6f, 3.5f, 3.3f, 3.3f},
    {522, 15.6f, 3.5f, 4.15f, 4.05f},   {526, 15.6f, 3.5f, 4.55f, 4.45f},   {113, 10.8f, 4.1f, 5.35f, 5.28f},
    {28, 10.8f, 4.1f, 5.75f, 5.68f},    {548, 10.8f, 4.1f, 6.15f, 6.08f},   {540, 10.8f, 4.1f, 6.55f, 6.48f},
    {541, 10.8f, 4.1f, 6.95f, 6.88f},   {549, 7, 3.5f, 7.75f, 7.63f},       {550, 15.6f, 3.5f, 7.75f, 7.63f},
    {577, 10.8f, 4.1f, 8.85f, 8.65f},   {32, 10.8f, 4.1f, 9.25f, 9.05f},    {150, 10.8f, 4.1f, 9.65f, 9.45f},
    {146, 10.8f, 4.1f, 10.05f, 9.85f},  {545, 10.8f, 4.1f, 10.45f, 10.25f}, {546, 10.8f, 4.1f, 10.85f, 10.65f},
    {710, 10.8f, 4.1f, kNo, 11.05f},    {602, 10.8f, 4.1f, 11.25f, 11.45f}, {575, 6.9f, 3.1f, 12.43f, 12.53f},
    {576, 10.8f, 4.1f, 12.43f, 12.53f}, {574, 6.9f, 3.1f, 12.83f, 12.93f},  {33, 10.8f, 4.1f, 12.83f, 12.93f},
    {580, 6.9f, 3.1f, 13.23f, 13.33f},  {149, 10.8f, 4.1f, 13.23f, 13.33f}, {582, 6.9f, 3.1f, 13.63f, 13.73f},
    {85, 10.8f, 4.1f, 13.63f, 13.73f},  {551, 10.8f, 4.1f, 14.03f, 14.13f}, {559, 10.8f, 4.1f, 14.43f, 14.53f},
    {508, 10.8f, 4.1f, 14.83f, 14.93f}, {533, 10.8f, 4.1f, 15.23f, 15.33f}, {552, 10.8f, 4.1f, 15.63f, 15.73f},
    {603, 10.8f, 4.1f, 16.03f, 16.13f}, {507, 7, 3.5f, 16.85f, 16.95f},     {506, 15.6f, 3.5f, 16.85f, 16.95f},
    {556, 7, 3.5f, 18.05f, 18.05f},     {557, 7, 3.5f, 18.45f, 18.45f},     {558, 7, 3.5f, 18.85f, 18.85f},
    {543, 7, 3.5f, 19.25f, 19.25f},     {573, 7, 3.5f, 20.05f, 20.05f},     {598, 15.6f, 3.5f, 20.05f, 20.05f},
    {39, 7, 3.5f, 21.12f, 21.15f},      {554, 7, 3.5f, 21.52f, 21.55f},     {597, 7, 3.5f, 21.92f, 21.95f},
    {555, 7, 3.5f, 22.32f, 22.35f},     {596, 15.6f, 3.5f, 22.32f, 22.35f}, {704, 5.2f, 2.6f, kNo, 23.15f},
    {705, 10.7f, 2.5f, kNo, 23.15f},    {706, 15.6f, 3.5f, kNo, 23.15f},    {160, 5.2f, 2.6f, 23.15f, 23.55f},
    {161, 10.7f, 2.5f, 23.15f, 23.55f}, {570, 15.6f, 3.5f, 23.15f, 23.55f}, {126, 5.2f, 2.6f, 23.55f, 23.95f},
    {128, 10.7f, 2.5f, 23.55f, 23.95f}, {571, 15.6f, 3.5f, 23.55f, 23.95f}, {572, 5.2f, 2.6f, 23.95f, 24.35f},
    {568, 10.7f, 2.5f, 23.95f, 24.35f}, {590, 15.6f, 3.5f, 23.95f, 24.35f}, {547, 15.6f, 3.5f, 25.55f, 25.55f},
    {707, 7, 3.5f, kNo, 26.25f},        {73, 7, 3.5f, 26.35f, 26.65f},      {130, 7, 3.5f, 26.75f, 27.05f},
    {591, 7, 3.5f, 27.15f, 27.45f},
}};

// The identification block of the back: the store entry, its report parameter, its box.
struct Dato {
    // The key handed to `LeeVar`, so its spelling and case have to match the stored entry.
    const char* nombre;
    // Not printed: it lets `sheetField2006` find the box by parameter, and marks the region, whose
    // text is shortened.
    const char* parametro;
    float x, ancho, yAntes, y2006;
};
// Three rows of the sheet, in cm. The direct print uses them only when the taxpayer's details have
// changed, whereas `sheetField2006` gives their 2006 boxes unconditionally.
constexpr std::array<Dato, 15> kDomicilio = {{
    {"Calle", "Cod_06", 0.8f, 6.3f, 28.6f, 28.67f},
    {"No", "Cod_610", 7.5f, 3, 28.6f, 28.67f},
    {"Depto", "Cod_611", 10.7f, 4.2f, 28.6f, 28.67f},
    {"villa", "Cod_612", 15.2f, 4.3f, 28.6f, 28.67f},
    {"Comuna", "Cod_08", 0.8f, 3.2f, 29.25f, 29.4f},
    {"Region", "Cod_53", 4.3f, 1.1f, 29.25f, 29.4f},
    {"Codigo", "Cod_613", 5.6f, 1.5f, 29.25f, 29.4f},
    {"fono", "Cod_09", 7.5f, 3, 29.25f, 29.4f},
    {"fax", "Cod_601", 10.7f, 4.2f, 29.25f, 29.4f},
    {"movil", "Cod_604", 15.2f, 4.3f, 29.25f, 29.4f},
    {"Correo", "Cod_55", 0.8f, 3.2f, 29.95f, 30.05f},
    {"DomicilioPostal", "Cod_44", 4.3f, 2.9f, 29.95f, 30.05f},
    {"ComunaPostal", "Cod_726", 7.5f, 3, 29.95f, 30.05f},
    {"RutContador", "Cod_313", 10.7f, 4.2f, 29.95f, 30.05f},
    {"RutRepresentante", "Cod_314", 15.2f, 4.3f, 29.95f, 30.05f},
}};

// The head, on one line: the month's two digits, the year, the RUT's eight digits and check
// digit (characters 1, 2, 4-6, 8-10 and 12 of the dotted RUT).
constexpr float kYCabecera = 2.2f;
// Box of one head entry; the line is `kYCabecera` for all of them, in both layouts.
struct CajaCabecera {
    const char* parametro;
    float x, ancho;
};
// The order matters: `imprimeFrente` fills the first three from the month and year, and the other
// nine from `kCaracteresRut` in sequence.
constexpr std::array<CajaCabecera, 12> kCabecera = {{{"Cod_15_Mes1", 6.4f, 0.5f},
                                                     {"Cod_15_mes2", 7.1f, 0.5f},
                                                     {"Cod_15_anio", 7.8f, 1.3f},
                                                     {"Cod_03_n1", 10.0f, 0.3f},
                                                     {"Cod_03_n2", 10.5f, 0.3f},
                                                     {"Cod_03_n3", 10.9f, 0.3f},
                                                     {"Cod_03_n4", 11.4f, 0.3f},
                                                     {"Cod_03_n5", 11.9f, 0.3f},
                                                     {"Cod_03_n6", 12.4f, 0.3f},
                                                     {"Cod_03_n7", 12.9f, 0.3f},
                                                     {"Cod_03_n8", 13.4f, 0.3f},
                                                     {"Cod_03_dv", 14.4f, 0.3f}}};
// Positions count from 1 and skip the dots and the dash: in "12.345.678-9" they pick 1, 2, 3, 4,
// 5, 6, 7, 8 and 9. They fit only a text of twelve characters, so a shorter RUT has to arrive
// padded on the left.
constexpr std::array<int, 9> kCaracteresRut = {1, 2, 4, 5, 6, 8, 9, 10, 12};

// The name block: a company's whole name, or a person's three parts.
constexpr float kYNombre = 27.8f;
// The fields are x, line, width and alignment, where 1 is left-aligned. This box spans nearly the
// same width as the three boxes of a person together.
constexpr vt::f29out::SheetField kNombreEmpresa{0.9f, kYNombre, 18.6f, 1};
constexpr std::array<vt::f29out::SheetField, 3> kNombrePersona = {
    {{0.9f, kYNombre, 6.1f, 1}, {7.2f, kYNombre, 5.9f, 1}, {13.2f, kYNombre, 6.4f, 1}}};
// Where the "X" goes when the taxpayer's details have changed; the templates reach the same box as
// Cod_583.
constexpr vt::f29out::SheetField kMarcaCambio{5.4f, 28.15f, 0.7f, 3};

constexpr float kReservaInferior = 0.15f;

// A text wider than its box would run into the next one: it is shrunk, then cut, to the box.
void imprime(float x, float y, QString texto, float ancho, int16_t alineacion)
{
    // The position has to be set first, because `PosicionX` is read back below to see where the
    // text really starts. If a box 6.3 cm wide starts 0.2 cm to the right of the place asked for,
    // its text gets 6.1 cm. The `max` keeps a start further left from widening the box.
    PosicionaXY(x, y);
    // A box that begins inside the page's margin is printed from the margin: the text has what is
    // left of the box.
    vt::f29out::imprimeEnCaja(texto, ancho - std::max(0.0f, PosicionX() - (gPaginaImpresion.OX + x)), alineacion);
}

// Shared start of both pages. It has to run before any box is printed, since `imprimeEnCaja`
// measures with the current font and puts that same font back after each text.
void preambulo()
{
    FijaReservaInferior(kReservaInferior);
    // The record is filled from the configured Form 29 font name and size, and only then applied
    // to the page.
    vt::printing::FontRecord fuente;
    DefineFuente(fuente, gFuenteImpresionF29, gTamanoFuenteF29);
    AplicaFuente(fuente);
}

// The list is indexed directly by code number. A code past its end gives an empty text, so a short
// list leaves boxes blank instead of reading out of bounds; negative codes are not checked.
QString valor(int codigo) { return codigo < gValoresImpresionF29.size() ? gValoresImpresionF29[codigo] : QString(); }

// The size is a template parameter so that one loop serves the tables of 82, 4 and 64 boxes.
template <size_t N>
void imprimeCasillas(const std::array<Casilla, N>& casillas, bool de2006)
{
    for (const Casilla& c : casillas) {
        // Picks the line for the layout; a negative one means this sheet has no such box, and the
        // code is passed over even if it has a value.
        const float y = de2006 ? c.y2006 : c.yAntes;
        if (y < 0)
            continue;
        QString texto = valor(c.codigo);
        float ancho = c.ancho;
        // The trim comes before measuring, so blanks around the rate take no room in a box of only
        // 0.9 cm; from 2006 the table's 0.8 cm applies and the text goes in as stored.
        if (c.codigo == 542 && !de2006) {
            texto = texto.trimmed();
            ancho = kAncho542Antes;
        }
        // Alignment 2 is right-aligned, so amounts of different lengths end at the same edge of
        // their column.
        imprime(c.x, y, texto, ancho, 2);
    }
}

// Prints the head, the codes, the name, the change mark and the totals. The values come from two
// places: texts are read from `impresion`, while amounts come from the global list through
// `valor`.
void imprimeFrente(TablaImpresion& impresion, bool de2006)
{
    preambulo();
    const QString mes = LeeVar(impresion, QStringLiteral("Mes"));
    const QString rut = LeeVar(impresion, QStringLiteral("Rut"));
    // The month is split by character: "07" gives "0" and "7". A month of one character would fill
    // the first box and leave the second empty.
    const QString textos[] = {mes.mid(0, 1), mes.mid(1, 1), LeeVar(impresion, QStringLiteral("Agno"))};
    for (size_t i = 0; i < kCabecera.size(); ++i) {
        // The test on `i` keeps both lookups in range. Entry 3 reads `kCaracteresRut[0]`, and
        // entry 11 reads `kCaracteresRut[8]`, which is 12, so `mid(11, 1)` takes the check digit.
        // `mid` past the end of a short RUT gives an empty text.
        const QString texto = i < 3 ? textos[i] : rut.mid(kCaracteresRut[i - 3] - 1, 1);
        imprime(kCabecera[i].x, kYCabecera, texto, kCabecera[i].ancho, 3);
    }
    imprimeCasillas(kFrente, de2006);
    const QString paterno = LeeVar(impresion, QStringLiteral("Paterno"));
    const QString materno = LeeVar(impresion, QStringLiteral("Materno"));
    const QString nombres = LeeVar(impresion, QStringLiteral("Nombres"));
    // Type 0 is a company: its name may be stored across the three entries, so they are joined
    // with blanks into one wide box. Empty parts leave blanks at the end, which `imprimeEnCaja`
    // drops if the text is too wide.
    if (gTipoRutContribuyente == 0) {
        imprime(kNombreEmpresa.x, kNombreEmpresa.y, paterno + QLatin1Char(' ') + materno + QLatin1Char(' ') + nombres,
                kNombreEmpresa.ancho, 1);
    } else {
        // The order must follow `kNombrePersona`, since both are walked with the same index.
        const QString partes[] = {paterno, materno, nombres};
        for (size_t i = 0; i < kNombrePersona.size(); ++i)
            imprime(kNombrePersona[i].x, kNombrePersona[i].y, partes[i], kNombrePersona[i].ancho, 1);
    }
    // The same flag makes `imprimeReverso` print the identification block, so the mark on the
    // front and the details on the back go together.
    if (gModificaAntecedentes)
        imprime(kMarcaCambio.x, kMarcaCambio.y, QStringLiteral("X"), kMarcaCambio.ancho, 3);
    imprimeCasillas(kTotales, de2006);
    FijaReservaInferior(kReservaInferior);
}

// The codes are printed in every case; the identification block stays blank unless the details
// have changed.
void imprimeReverso(TablaImpresion& impresion, bool de2006)
{
    preambulo();
    imprimeCasillas(kReverso, de2006);
    if (gModificaAntecedentes) {
        for (const Dato& d : kDomicilio) {
            QString texto = LeeVar(impresion, QString::fromLatin1(d.nombre));
            // The `string_view` makes this compare the characters; two plain `const char*` would
            // compare addresses.
            if (d.parametro == std::string_view("Cod_53"))
                texto = vt::f29out::regionBoxText(texto);
            imprime(d.x, de2006 ? d.y2006 : d.yAntes, texto, d.ancho, 1);
        }
    }
    FijaReservaInferior(kReservaInferior);
}

} // namespace

// The four entry points differ only in the page and in the flag that selects `yAntes` or `y2006`;
// choosing the one that suits the period is left to the caller.
void ImprimeF29Preimpreso(TablaImpresion& impresion) { imprimeFrente(impresion, false); }
void ImprimeF29Preimpreso2006(TablaImpresion& impresion) { imprimeFrente(impresion, true); }
void ImprimeReversoPreimpreso(TablaImpresion& impresion) { imprimeReverso(impresion, false); }
void ImprimeReversoPreimpreso2006(TablaImpresion& impresion) { imprimeReverso(impresion, true); }

// Prints at the current position, so the caller has to place it first. `ancho` is in cm and is
// converted to twips only for measuring; `ImprimeTexto` receives it in cm.
void vt::f29out::imprimeEnCaja(QString texto, float ancho, int16_t alineacion)
{
    vt::print::Surface& s = vt::print::service().surface();
    // Kept because fitting may shrink the font. Without restoring it at the end, one long text
    // would make every later box print small.
    const vt::print::SurfaceFont fuente = s.font();
    // As the page layer does with a text too wide, its outer blanks go first.
    if (s.textWidth(texto) > CmATwips(ancho))
        texto = texto.trimmed();
    // Runs after the trim, so a text that was too wide only because of its blanks keeps its full
    // size.
    texto = vt::print::fitToWidth(s, fuente, texto, CmATwips(ancho));
    ImprimeTexto(texto, ancho, alineacion);
    s.setFont(fuente);
}

// Shortens a region to its number for a box of 1.1 cm: "13 Metropolitana" gives "13". A text whose
// first word is not a whole number, or an empty one, comes back unchanged.
QString vt::f29out::regionBoxText(const QString& region)
{
    // Without the trim, a leading blank would make the first section empty and the number would be
    // missed.
    const QString numero = region.trimmed().section(QLatin1Char(' '), 0, 0);
    bool esNumero = false;
    numero.toInt(&esNumero);
    return esNumero ? numero : region;
}

// Finds the 2006 box of a report parameter for the pre-printed templates. An empty result is a
// normal answer: the caller then lays the parameter out below the sheet's last line, or handles it
// as the company mark.
std::optional<vt::f29out::SheetField> vt::f29out::sheetField2006(const QString& parametro)
{
    for (const auto& c : kCabecera) {
        if (parametro == QLatin1String(c.parametro))
            return SheetField{c.x, kYCabecera, c.ancho, 3};
    }
    // A company's whole name comes as Cod_01 alone; a person's parts in their three boxes.
    if (parametro == QLatin1String("Cod_01"))
        return kNombreEmpresa;
    if (parametro == QLatin1String("Cod_02"))
        return kNombrePersona[1];
    if (parametro == QLatin1String("Cod_05"))
        return kNombrePersona[2];
    if (parametro == QLatin1String("Cod_583"))
        return kMarcaCambio;
    // Looked up by name before the numeric search, because these parameters also look like codes
    // but are not in the code tables: "Cod_06" would be read as 6 and not found.
    for (const auto& d : kDomicilio) {
        if (parametro == QLatin1String(d.parametro))
            return SheetField{d.x, d.y2006, d.ancho, 1};
    }
    if (!parametro.startsWith(QLatin1String("Cod_")))
        return std::nullopt;
    bool ok = false;
    // Drops the four characters of "Cod_", so "Cod_020" and "Cod_20" both give 20. A remainder
    // that is not a whole number, as in "Cod_15_x", has no box.
    const int codigo = parametro.mid(4).toInt(&ok);
    if (!ok)
        return std::nullopt;
    // A generic lambda, since the three tables have different sizes and therefore different types.
    const auto busca = [codigo](const auto& tabla) -> std::optional<SheetField> {
        for (const Casilla& c : tabla) {
            if (c.codigo == codigo && c.y2006 >= 0)
                return SheetField{c.x, c.y2006, c.ancho, 2};
        }
        return std::nullopt;
    };
    // The tables are tried in turn and the first match wins, so a code listed in two of them would
    // get its front box.
    if (auto f = busca(kFrente))
        return f;
    if (auto f = busca(kTotales))
        return f;
    return busca(kReverso);
}
