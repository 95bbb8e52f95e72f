// The Form 29 upload file FILESEND.TXT of the open taxpayer and working period: the 240-slot code table,
// its filling from the month record and the code-value store, and the writer with the hand-over to the tax
// authority's check (platform/sii).

#include "form29/output/UploadFile.h"

#include "admin/Contribuyente.h"
#include "admin/DbfHelpers.h"
#include "common/Rut.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"
#include "platform/sii/UploadCheck.h"
#include "platform/text/Cp1252.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <cmath>

namespace {

// The upload file is built in two steps that share one static table of 240 text slots.
// CargaCodigosArchivoF29 blanks the table and fills it from the month record and then from the
// code store, following the two slot lists below. GeneraArchivoF29 must come after a successful
// load: it packs the non-blank slots and the taxpayer's name, as fields of 20 characters, four to
// a record, puts a header in front, writes the file and submits it to the check. A failure in
// either step sets gEstadoGeneraF29 to 2, shows a message and returns false.
const QString kBlankField(20, QLatin1Char(' '));

// Bits that combine in one table row, such as kNull | kNoNegative. Without kNull a Null in the
// column stops the generation. CargaCodigosArchivoF29 applies the scaling last, after the rules
// that turn a value into 0.
enum Flag : unsigned {
    kNull = 1,            // a Null counts as 0
    kTimes100 = 2,        // a rate, declared times 100 without rounding
    kForce = 4,           // written also when 0
    kNoNegative = 8,      // a negative value counts as 0
    kForceIf742 = 16,     // forced when ndc742 is above 0
    kForceIf744 = 32,     // forced when ndc744 is above 0
    kZeroWithout715 = 64, // left out when ndc715 is 0
};

// Ties a column of the month record to its place in the file. The slot decides the position among
// the fields, and the code is written with its four digits, leading zeros included.
struct RecordSlot {
    int slot;
    const char* code;
    const char* column;
    unsigned flags;
    int fromYear; // 0: every year
};

// Slot 164 carries the constant 2 under code 8707; slots 93 to 95 and 97 to 99 stay empty.
constexpr RecordSlot kRecordSlots[] = {
    {3, "0585", "ndc585", 0, 0},
    {4, "0020", "ndc20", 0, 0},
    {5, "0586", "ndc586", 0, 0},
    {6, "0142", "ndc142", 0, 0},
    {7, "0714", "ndc714", kZeroWithout715, 0},
    {8, "0715", "ndc715", 0, 0},
    {9, "0515", "ndc515", 0, 0},
    {10, "0587", "ndc587", 0, 0},
    {11, "0720", "ndc720", 0, 0},
    {12, "0503", "ndc503", 0, 0},
    {13, "0502", "ndc502", 0, 0},
    {14, "0716", "ndc716", 0, 0},
    {15, "0717", "ndc717", 0, 0},
    {16, "0110", "ndc110", 0, 0},
    {17, "0111", "ndc111", 0, 0},
    {18, "0512", "ndc512", 0, 0},
    {19, "0513", "ndc513", 0, 0},
    {20, "0509", "ndc509", 0, 0},
    {21, "0510", "ndc510", 0, 0},
    {22, "0708", "ndc708", 0, 2006},
    {23, "0709", "ndc709", 0, 2006},
    {24, "0516", "ndc516", 0, 0},
    {25, "0517", "ndc517", 0, 0},
    {26, "0500", "ndc500", 0, 0},
    {27, "0501", "ndc501", 0, 0},
    {28, "0154", "ndc154", 0, 0},
    {29, "0518", "ndc518", 0, 0},
    {30, "0713", "ndc713", 0, 0},
    {31, "0538", "ndc538", 0, 0},
    {32, "0511", "ndc511", 0, 0},
    {33, "0514", "ndc514", 0, 0},
    {34, "0564", "ndc564", 0, 0},
    {35, "0521", "ndc521", 0, 0},
    {36, "0566", "ndc566", 0, 0},
    {37, "0560", "ndc560", 0, 0},
    {38, "0584", "ndc584", 0, 0},
    {39, "0562", "ndc562", 0, 0},
    {40, "0519", "ndc519", 0, 0},
    {41, "0520", "ndc520", 0, 0},
    {42, "0524", "ndc524", 0, 0},
    {43, "0525", "ndc525", 0, 0},
    {44, "0527", "ndc527", 0, 0},
    {45, "0528", "ndc528", 0, 0},
    {46, "0531", "ndc531", 0, 0},
    {47, "0532", "ndc532", 0, 0},
    {48, "0534", "ndc534", 0, 0},
    {49, "0535", "ndc535", 0, 0},
    {50, "0536", "ndc536", 0, 0},
    {51, "0553", "ndc553", 0, 0},
    {52, "0504", "ndc504", 0, 0},
    {53, "0593", "ndc593", 0, 0},
    {54, "0594", "ndc594", 0, 0},
    {55, "0592", "ndc592", 0, 0},
    {56, "0539", "ndc539", 0, 0},
    {57, "0718", "ndc718", 0, 0},
    {58, "0164", "ndc164", 0, 0},
    {59, "0127", "ndc127A", kNull, 0},
    {60, "0544", "ndc544A", kNull, 0},
    {61, "0523", "ndc523", 0, 0},
    {62, "0712", "ndc712", 0, 0},
    {63, "0537", "ndc537", 0, 0},
    {64, "0077", "ndc77", 0, 0},
    {65, "0089", "ndc89", 0, 0},
    {66, "0050", "ndc50", 0, 0},
    {67, "0048", "ndc48", 0, 0},
    {68, "0151", "ndc151", 0, 0},
    {69, "0153", "ndc153", 0, 0},
    {70, "0054", "ndc54", 0, 0},
    {71, "0056", "ndc56", 0, 0},
    {72, "0588", "ndc588", 0, 0},
    {73, "0589", "ndc589", 0, 0},
    {74, "0030", "ndc30", 0, 0},
    {75, "0563", "ndc563", 0, 0},
    {76, "0115", "ndc115", kTimes100, 0},
    {77, "0068", "ndc68", 0, 0},
    {78, "0062", "ndc62", 0, 0},
    {79, "0565", "ndc565", 0, 0},
    {80, "0120", "ndc120", 0, 0},
    {81, "0542", "TASAMIN", kTimes100, 0},
    {82, "0122", "ndc122", 0, 0},
    {83, "0123", "ndc123", 0, 0},
    {84, "0700", "ndc700", 0, 2006},
    {85, "0701", "ndc701", 0, 2006},
    {86, "0702", "ndc702", kTimes100, 2006},
    {87, "0711", "ndc711", 0, 2006},
    {88, "0703", "ndc703", 0, 2006},
    {89, "0152", "ndc152", 0, 0},
    {90, "0070", "ndc70", 0, 0},
    {91, "0066", "ndc66", 0, 0},
    {92, "0595", "ndc595", 0, 0},
    {96, "0091", "ndc91", kForce, 0},
    {100, "0529", "ndc529", 0, 0},
    {101, "0530", "ndc530", 0, 0},
    {102, "0409", "ndc409", 0, 0},
    {103, "0522", "ndc522", 0, 0},
    {104, "0526", "ndc526", 0, 0},
    {105, "0113", "ndc113", 0, 0},
    {106, "0028", "ndc28", 0, 0},
    {107, "0548", "ndc548", 0, 0},
    {108, "0540", "ndc540", 0, 0},
    {109, "0541", "ndc541", 0, 0},
    {110, "0549", "ndc549", 0, 0},
    {111, "0550", "ndc550", 0, 0},
    {112, "0577", "ndc577", 0, 0},
    {113, "0032", "ndc32", 0, 0},
    {114, "0150", "ndc150", 0, 0},
    {115, "0146", "ndc146", 0, 0},
    {116, "0545", "ndc545", 0, 0},
    {117, "0546", "ndc546", 0, 0},
    {118, "0710", "ndc710", 0, 2006},
    {119, "0602", "ndc602", 0, 0},
    {120, "0575", "ndc575", 0, 0},
    {121, "0576", "ndc576", 0, 0},
    {122, "0574", "ndc574", 0, 0},
    {123, "0033", "ndc33", 0, 0},
    {124, "0580", "ndc580", 0, 0},
    {125, "0149", "ndc149", 0, 0},
    {126, "0582", "ndc582", 0, 0},
    {127, "0085", "ndc85", 0, 0},
    {128, "0551", "ndc551", 0, 0},
    {129, "0559", "ndc559", 0, 0},
    {130, "0508", "ndc508", 0, 0},
    {131, "0533", "ndc533", 0, 0},
    {132, "0552", "ndc552", 0, 0},
    {133, "0603", "ndc603", 0, 0},
    {134, "0507", "ndc507", 0, 0},
    {135, "0506", "ndc506", 0, 0},
    {136, "0556", "ndc556", 0, 0},
    {137, "0557", "ndc557", 0, 0},
    {138, "0558", "ndc558", 0, 0},
    {139, "0543", "ndc543", 0, 0},
    {140, "0573", "ndc573", 0, 0},
    {141, "0598", "ndc598", 0, 0},
    {142, "0039", "ndc39", 0, 0},
    {143, "0554", "ndc554", 0, 0},
    {144, "0597", "ndc597", 0, 0},
    {145, "0555", "ndc555", 0, 0},
    {146, "0596", "ndc596", 0, 0},
    {147, "0704", "ndc704", 0, 2006},
    {148, "0705", "ndc705", 0, 2006},
    {149, "0706", "ndc706", 0, 2006},
    {150, "0160", "ndc160", 0, 0},
    {151, "0161", "ndc161", 0, 0},
    {152, "0570", "ndc570", 0, 0},
    {153, "0126", "ndc126", 0, 0},
    {154, "0128", "ndc128", 0, 0},
    {155, "0571", "ndc571", 0, 0},
    {156, "0572", "ndc572", 0, 0},
    {157, "0568", "ndc568", 0, 0},
    {158, "0590", "ndc590", 0, 0},
    {159, "0547", "ndc547", kForce, 0},
    {160, "0707", "ndc707", 0, 2006},
    {161, "0073", "ndc73", 0, 0},
    {162, "0130", "ndc130", 0, 0},
    {163, "0591", "ndc591", 0, 0},
    {165, "0721", "ndc721", kNull, 2009},
    {166, "0722", "ndc722", kNull, 2009},
    {167, "0724", "ndc724", kNull | kNoNegative, 2009},
    {168, "0723", "ndc723", kNull, 2009},
    {169, "0729", "ndc729", kNull | kTimes100, 2009},
    {170, "0730", "ndc730", kNull | kTimes100, 2009},
    {171, "0731", "ndc731", kNull, 2010},
    {172, "0732", "ndc732", kNull, 2010},
    {173, "0733", "ndc733", kNull, 2010},
    {174, "0734", "ndc734", kNull, 2010},
    {175, "0735", "ndc735", kNull, 2010},
    {176, "0736", "ndc736", kNull, 2010},
    {177, "0725", "ndc725", kNull, 2010},
    {178, "0737", "ndc737", kNull, 2010},
    {179, "0727", "ndc727", kNull, 2010},
    {180, "0728", "ndc728", kNull, 2010},
    {181, "0738", "ndc738", kNull | kTimes100, 2011},
    {182, "0739", "ndc739", kNull, 2011},
    {183, "0740", "ndc740", kNull, 2011},
    {184, "0741", "ndc741", kNull, 2011},
    {185, "0742", "ndc742", kNull, 2011},
    {186, "0743", "ndc743", kNull | kForceIf742, 2011},
    {187, "0744", "ndc744", kNull, 2011},
    {188, "0745", "ndc745", kNull | kForceIf744, 2011},
};

// A code read from the code-value store instead of a record column. With `mark` set the field
// carries the word TRUE in place of the amount. `fromPeriod` is year and month in six digits,
// compared as text.
struct StoreRow {
    int slot;
    const char* code;
    bool mark;
    const char* fromPeriod;
};

// The order of the rows only sets the order of the queries; the file follows the slot numbers.
// Slot 205 is missing here because the mark 0750 is put there from the month record.
constexpr StoreRow kStoreRows[] = {
    {189, "0751", false, "201410"}, {190, "0752", false, "201410"}, {191, "0753", false, "201410"},
    {192, "0754", false, "201410"}, {193, "0755", false, "201410"}, {204, "0756", true, "201410"},
    {194, "0757", false, "201503"}, {195, "0758", false, "201503"}, {196, "0759", false, "201503"},
    {197, "0760", false, "201503"}, {198, "0761", false, "201507"}, {199, "0762", false, "201507"},
    {200, "0763", false, "201601"}, {201, "0764", false, "201601"}, {202, "0765", false, "201601"},
    {203, "0766", false, "201601"}, {206, "0772", false, "202001"}, {207, "0775", false, "202001"},
    {208, "0767", false, "202001"}, {209, "0777", false, "202001"}, {210, "0778", true, "202001"},
    {211, "0779", false, "202001"}, {212, "0780", false, "202001"}, {213, "0782", false, "202001"},
    {214, "0783", false, "202001"}, {215, "0784", false, "202001"}, {216, "0785", false, "202001"},
    {217, "0786", false, "202001"}, {218, "0787", false, "202001"}, {219, "0788", false, "202001"},
    {220, "0789", false, "202001"}, {221, "0790", false, "202009"}, {222, "0791", false, "202009"},
    {223, "0776", false, "202101"}, {224, "0792", false, "202105"}, {225, "0793", true, "202105"},
    {226, "0794", false, "202105"}, {227, "0796", false, "202105"}, {228, "0797", true, "202105"},
    {229, "0798", false, "202105"}, {230, "0799", true, "202105"},  {231, "0800", false, "202105"},
    {232, "0801", false, "202105"}, {233, "0802", true, "202105"},  {234, "0803", false, "202105"},
    {235, "0804", false, "202105"}, {236, "0805", true, "202105"},  {237, "0049", false, "202109"},
    {238, "0155", false, "202109"}, {239, "0156", false, "202109"}, {240, "0157", false, "202109"},
};

// Cuts or pads to exactly 20 characters. GeneraArchivoF29 relies on this, since it closes a record
// when four fields add up to exactly 80.
void setField(int16_t slot, const QString& field)
{
    vt::output::uploadFields()[slot] = field.left(20).leftJustified(20, QLatin1Char(' '));
}

// A blank value leaves the slot untouched, and a slot still blank is left out of the file. The
// code and a blank take 5 characters, so 15 remain for the value: "0015 201410" and 9 blanks.
void asignaTexto(int16_t slot, const QString& codigo, const QString& valor)
{
    if (valor.trimmed().isEmpty())
        return;
    setField(slot, codigo.trimmed() + QLatin1Char(' ') + valor.trimmed());
}

// Sets the state and tells the user, but does not end anything: the caller still has to return
// false.
void stop(const QString& mensaje)
{
    gEstadoGeneraF29 = 2;
    vt::msg::MsgBox(mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
}

// A zero left out counts as success. False means the amount cannot be written in 15 characters,
// and the user has been told which code it was.
bool storeAmount(int16_t slot, const QString& codigo, double valor, int16_t forzar)
{
    if (AsignaCampoMonto(slot, codigo, valor, forzar))
        return true;
    stop(QStringLiteral("El monto del código ") + codigo
         + QStringLiteral(" no cabe en el archivo de upload (más de 15 caracteres). No se genera el archivo."));
    return false;
}

// Returns width / 15 pieces even for an empty text, so callers may index them without a test: 60
// gives four, 30 gives two. Text beyond the width is dropped. With a 5-character code in front,
// each piece fills a field of 20.
QStringList namePieces(const QString& text, int width)
{
    const QString t = text.left(width).leftJustified(width, QLatin1Char(' '));
    QStringList pieces;
    for (int i = 0; i < width; i += 15)
        pieces << t.mid(i, 15);
    return pieces;
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

// One table for the whole run of the program, handed out by reference and indexed from 1. What one
// load stores stays until the next load blanks it.
vt::IndexedArray<QString, 1, 240>& vt::output::uploadFields()
{
    static vt::IndexedArray<QString, 1, 240> fields;
    return fields;
}

// Writes the amount without its sign, which the caller puts in front, in exactly 15 characters.
// Returns nothing for a value that is not finite or needs more than 15.
std::optional<QString> vt::output::amountDigits(double absoluteValue)
{
    const double v = std::fabs(absoluteValue);
    if (!std::isfinite(v) || v >= 1e15)
        return std::nullopt;
    // The point takes one of the 15 characters, so a fraction keeps what is left after the whole
    // part and the point, rounded there; a value below 1 has no "0" before its point.
    const int intDigits = v < 1 ? 0 : static_cast<int>(QString::number(std::floor(v), 'f', 0).size());
    // 1234.5 has 4 whole digits, so it gets 10 decimals, "1234.5000000000", and ends as
    // "0000000001234.5". With 14 or 15 whole digits no decimals are left and the value is rounded
    // to a whole number.
    QString s = QString::number(v, 'f', std::max(0, 14 - intDigits));
    // Zeros are cut only behind a point; without this test a whole amount such as 15000000000000
    // would lose its own zeros.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // 0.5 becomes ".5" and then "0000000000000.5". An exact 0 has already been cut down to "0",
    // does not match here and ends as 15 zeros.
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    // Rounding can add a digit after the first range test: 999999999999999.75 is below 1e15 but
    // rounds to 16 digits.
    if (s.size() > 15)
        return std::nullopt;
    return s.rightJustified(15, QLatin1Char('0'));
}

// Both slot 2 and the header record take the RUT from here, so the two agree.
QString vt::output::plainRutField(const QString& dottedRut)
{
    // The dotted form of a RUT below 10.000.000 starts with a blank; the field keeps its nine
    // characters with a leading zero, and the check digit is written in capitals.
    return FormatoRut(dottedRut, 0).trimmed().toUpper().rightJustified(9, QLatin1Char('0'));
}

QString vt::output::nameForFile(const QString& name)
{
    // A line break would end the record in the middle of a field.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    // Breaks are replaced before trimming, so those at the ends vanish too. A run counts as one:
    // "UNO\r\nDOS" becomes "UNO DOS".
    QString s = name;
    s.replace(breaks, QStringLiteral(" "));
    return s.trimmed();
}

// The name is appended without a separator, so the folder text has to end in one.
QString vt::output::uploadFilePath() { return vt::session::taxpayerFolder() + QStringLiteral("FILESEND.TXT"); }

QString vt::output::submissionFolderText()
{
    // As it is on disk, where the copy goes whatever the letter case it was named in; as the
    // generation creates it while it is not there yet.
    const QString carpeta =
        QDir::cleanPath(vt::folders::programFolder() + QStringLiteral("/../ENVIOSII/BVFORM29/")
                        + QString::number(gAnoTrabajo) + QLatin1Char('/') + vt::f29::twoDigitMonth(gMesTrabajo));
    const QString enDisco = vt::fs::findFile(carpeta);
    // Either way the "/.." is resolved. The folder need not exist for the answer to be useful, as
    // the text names the place where the generation will create it.
    return enDisco.isEmpty() ? carpeta : QDir::cleanPath(enDisco);
}

QString vt::output::taxpayerKey()
{
    // A RUT below 10,000,000 may come dotted with its leading zero or with a blank in its place:
    // both name the same folder.
    QString plano = FormatoRut(gRutContribuyenteFmt, 0);
    // Only the blanks in front become zeros; the loop ends at the first other character.
    for (int i = 0; i < plano.size() && plano.at(i) == QLatin1Char(' '); ++i)
        plano[i] = QLatin1Char('0');
    // The plain form has nine characters, the last being the check digit, which is dropped: "
    // 1234567K" gives "01234567".
    return plano.left(8);
}

QString vt::output::submissionCopyPath()
{
    // Only the file name is lower case: the folders keep the letters they were created with.
    return submissionFolderText() + QLatin1Char('/') + taxpayerKey().toLower() + QStringLiteral(".txt");
}

// Zero has a sign of its own here, "*", which AsignaCampoMonto replaces before writing.
QString SignoMonto(double valor)
{
    if (valor > 0)
        return QStringLiteral("+");
    if (valor < 0)
        return QStringLiteral("-");
    return QStringLiteral("*");
}

// The period, RUT and mark fields share one layout, and a blank value stores nothing in each of
// them.
void AsignaCampoPeriodo(int16_t slot, const QString& codigo, const QString& valor) { asignaTexto(slot, codigo, valor); }
void AsignaCampoRut(int16_t slot, const QString& codigo, const QString& valor) { asignaTexto(slot, codigo, valor); }
void AsignaCampoMarca(int16_t slot, const QString& codigo, const QString& valor) { asignaTexto(slot, codigo, valor); }

// Code, sign and 15 digits make up the 20 characters: 1500 under 0020 is "0020+000000000001500".
// An unforced zero returns true and leaves the slot as it was; false also leaves it as it was, and
// means the amount does not fit.
bool AsignaCampoMonto(int16_t slot, const QString& codigo, double valor, int16_t forzar)
{
    if (valor == 0 && forzar == 0)
        return true;
    const auto digits = vt::output::amountDigits(valor);
    if (!digits)
        return false;
    QString signo = SignoMonto(valor);
    // Only a forced zero gets here with "*"; it is written as positive, for example
    // "0091+000000000000000".
    if (signo == QLatin1String("*"))
        signo = QStringLiteral("+");
    setField(slot, codigo.trimmed() + signo + *digits);
    return true;
}

// Stops at the first failure with the slots partly filled, so the table may be used only after
// true.
bool CargaCodigosArchivoF29()
{
    auto& campos = vt::output::uploadFields();
    // Slots skipped below, for a zero, an earlier year or a code without a row, count on being
    // blank; otherwise values of the previous load would get into this file.
    for (int i = 1; i <= 240; ++i)
        campos[i] = kBlankField;
    if (!gRsF29.isOpen() || !gRsF29.moveFirst()) {
        stop(QStringLiteral("No se puede leer el Formulario 29 del período. No se genera el archivo."));
        return false;
    }
    // The comparisons below are between texts. They give the right order because year and month
    // have a fixed width with the year first: "201409" comes before "201410".
    const QString periodo = PeriodoActual();
    AsignaCampoPeriodo(1, QStringLiteral("0015"), periodo);
    AsignaCampoRut(2, QStringLiteral("0003"), vt::output::plainRutField(gRutContribuyenteFmt));

    // A column that is missing, or Null where a number is due, stops the filling.
    bool leido = true;
    QString columnaFallida;
    // A failure is noted in `leido` and 0 is returned, so the caller can finish its rules and test
    // once. A missing column fails even where a Null would count as 0. If several reads fail, the
    // last column is the one named.
    auto read = [&](const char* column, bool nullAsZero) -> double {
        const QString name = QString::fromLatin1(column);
        if (!gRsF29.hasField(name)) {
            leido = false;
            columnaFallida = name;
            return 0;
        }
        const QVariant v = gRsF29.value(name);
        if (v.isNull() && !nullAsZero) {
            leido = false;
            columnaFallida = name;
            return 0;
        }
        return v.toDouble();
    };
    for (const RecordSlot& s : kRecordSlots) {
        // Tested before the column is read, so a record without the later columns still loads for
        // an earlier year.
        if (gAnoTrabajo < s.fromYear)
            continue;
        double valor = read(s.column, s.flags & kNull);
        int16_t forzar = (s.flags & kForce) ? 1 : 0;
        // The read of ndc715 does not accept Null, so a Null there stops the filling. With ndc715
        // at 0, whatever ndc714 holds is left out.
        if ((s.flags & kZeroWithout715) && read("ndc715", false) == 0)
            valor = 0;
        if ((s.flags & kNoNegative) && valor < 0)
            valor = 0;
        // With ndc742 above 0, a zero in ndc743 is written as a field instead of being left out;
        // ndc744 and ndc745 work the same way.
        if ((s.flags & kForceIf742) && read("ndc742", true) > 0)
            forzar = 1;
        if ((s.flags & kForceIf744) && read("ndc744", true) > 0)
            forzar = 1;
        // 0.125 becomes 12.5, and the fraction is kept: the field ends in "0000000000012.5".
        if (s.flags & kTimes100)
            valor *= 100;
        // Tested after the last read and before storing, so the 0 returned for a failed read never
        // reaches a slot.
        if (!leido) {
            stop(QStringLiteral("No se puede leer el valor ") + columnaFallida
                 + QStringLiteral(" del Formulario 29. No se genera el archivo."));
            return false;
        }
        if (!storeAmount(static_cast<int16_t>(s.slot), QLatin1String(s.code), valor, forzar))
            return false;
    }
    // The result can be ignored because 2 always fits; the field is "8707+000000000000002".
    AsignaCampoMonto(164, QStringLiteral("8707"), 2, 0);

    if (periodo >= QLatin1String("201305")) {
        const double b750 = read("b750", true);
        if (!leido) {
            stop(QStringLiteral("No se puede leer el valor b750 del Formulario 29. No se genera el archivo."));
            return false;
        }
        // The value is cut to a whole number first, so 1 sets the mark while 0.4 does not.
        if (static_cast<int16_t>(b750) > 0)
            AsignaCampoMarca(205, QStringLiteral("0750"), QStringLiteral("TRUE"));
    }

    for (const StoreRow& r : kStoreRows) {
        if (periodo < QLatin1String(r.fromPeriod))
            continue;
        const QString codigo = QLatin1String(r.code);
        // The store is asked for the number without leading zeros and in quotes: "0049" is looked
        // up as '49', while the file keeps the four digits.
        const QString clave = QLatin1Char('\'') + QString::number(codigo.toInt()) + QLatin1Char('\'');
        double numErr = 0;
        auto rs = TraerCodigosF29(clave, numErr);
        if (numErr != 0 || !rs.isOpen()) {
            stop(QStringLiteral("No se puede recuperar el codigo ") + clave
                 + QStringLiteral(". No se genera el archivo."));
            return false;
        }
        // No row means nothing to declare under this code, so the slot stays blank and the load
        // goes on. A Null or zero value is treated alike, unlike the Nulls of the month record.
        if (rs.eof())
            continue;
        const QVariant v = rs.value(QStringLiteral("f29Valor"));
        if (v.isNull() || v.toDouble() == 0)
            continue;
        // The value itself is not written for a mark: any amount other than 0, even a negative
        // one, gives TRUE.
        if (r.mark)
            AsignaCampoMarca(static_cast<int16_t>(r.slot), codigo, QStringLiteral("TRUE"));
        else if (!storeAmount(static_cast<int16_t>(r.slot), codigo, v.toDouble(), 0))
            return false;
    }
    return true;
}

// Returns true only when the file is written and the check has answered 0. The fields are gathered
// before the header is made, because the header states the number of records.
bool GeneraArchivoF29()
{
    auto& campos = vt::output::uploadFields();
    QStringList registros;
    QString linea;
    // Closes a record at exactly 80 characters, that is four fields, and puts the record type 1 in
    // front. A field of any other length would make the line miss 80 and never close.
    auto agrega = [&](const QString& campo) {
        linea += campo;
        if (linea.size() == 80) {
            registros << QLatin1Char('1') + linea;
            linea.clear();
        }
    };
    // Blank slots take no room: if slots 3 to 8 are blank, slot 9 follows directly after slot 2.
    auto slot = [&](int i) {
        if (!blank(campos[i]))
            agrega(campos[i]);
    };
    // The fields are in three runs: slots 1 to 92 and the mark of slot 205, then the name, then
    // the slots from 96 on.
    for (int i = 1; i <= 92; ++i)
        slot(i);
    slot(205);

    Contribuyente contribuyente;
    contribuyente.ID_CONTRIB = gIdContribuyente;
    // The name is read again from the taxpayer's record by its id, not taken from the session.
    if (!contribuyente.Traer()) {
        stop(QStringLiteral("No se puede leer el nombre del contribuyente. No se genera el archivo."));
        return false;
    }
    const QString paterno = vt::output::nameForFile(contribuyente.NC_PATERNO);
    const QString materno = vt::output::nameForFile(contribuyente.NC_MATERNO);
    const QString nombre = vt::output::nameForFile(contribuyente.NC_NOMBRE);
    // A character the file's code page lacks would be written as "?" (and could split a piece of
    // the name inside it): the file is not made, and the user is told where it stands.
    for (const auto& [texto, dato] : {std::pair{paterno, "Razón Social o Apellido Paterno"},
                                      std::pair{materno, "Apellido Materno"}, std::pair{nombre, "Nombres"}}) {
        // Checked before the names are cut: Windows-1252 has one byte per character, so pieces of
        // 15 characters are also 15 bytes. Only the first offending character is named in the
        // message.
        const QStringList fuera = vt::text::charactersOutsideCp1252(texto);
        if (fuera.isEmpty())
            continue;
        stop(QStringLiteral("El dato \"%1\" del contribuyente contiene el carácter \"%2\", que el archivo no puede "
                            "llevar (página de códigos Windows-1252). Corríjalo en los datos del contribuyente. No se "
                            "genera el archivo.")
                 .arg(QString::fromUtf8(dato), fuera.first()));
        return false;
    }
    // A RUT type other than 0 gets the three parts under separate codes: up to 60 characters under
    // 0001 and up to 30 each under 0002 and 0005. Type 0 gets one joined name under 0001.
    if (TipoRut(gRutContribuyenteFmt) != 0) {
        const QStringList p = namePieces(paterno, 60);
        // The first piece is written even when blank, so the 0001 field is present; later blank
        // pieces are left out.
        for (int i = 0; i < p.size(); ++i)
            if (i == 0 || !blank(p[i]))
                agrega(QStringLiteral("0001 ") + p[i]);
        for (const auto& [texto, marca] :
             {std::pair{materno, QStringLiteral("0002 ")}, std::pair{nombre, QStringLiteral("0005 ")}}) {
            // A text of 20 characters gives two fields under the same code, with 15 and 5
            // characters; one of up to 15 gives a single field, and an empty one none.
            const QStringList q = namePieces(texto, 30);
            if (!blank(texto))
                agrega(marca + q[0]);
            if (!blank(q[1]))
                agrega(marca + q[1]);
        }
    } else {
        // The joined name is cut at 60 characters, which makes at most four fields. The blanks
        // left by empty parts produce none, because blank pieces are skipped.
        for (const QString& pieza : namePieces(paterno + QLatin1Char(' ') + materno + QLatin1Char(' ') + nombre, 60))
            if (!blank(pieza))
                agrega(QStringLiteral("0001 ") + pieza);
    }
    // Slot 205 is already in the file, ahead of the name, and would otherwise appear twice.
    for (int i = 96; i <= 240; ++i)
        if (i != 205)
            slot(i);
    // An incomplete last record holds 20, 40 or 60 characters and is filled with blank fields.
    // When the fields came out as a multiple of four, the line is already empty and no blank
    // record is added.
    if (!linea.isEmpty()) {
        while (linea.size() < 80)
            linea += kBlankField;
        registros << QLatin1Char('1') + linea;
        linea.clear();
    }

    // The six-digit count includes the header itself: 130 fields make 33 records, and the header
    // says 000034.
    const QString cabecera =
        QLatin1Char('0') + QString::number(gAnoTrabajo) + QStringLiteral("%1").arg(gMesTrabajo, 2, 10, QLatin1Char('0'))
        + QStringLiteral("0029") + QStringLiteral("%1").arg(registros.size() + 1, 6, 10, QLatin1Char('0'))
        + vt::output::plainRutField(gRutContribuyenteFmt) + QStringLiteral("00602") + QStringLiteral("0000000000")
        + QStringLiteral("000000000000000000000000000000000WIN    ");
    // Records end in a single line feed on each platform, since the bytes are assembled here and
    // the file is opened without text translation.
    QByteArray bytes = vt::text::toCp1252(cabecera) + '\n';
    for (const QString& r : registros)
        bytes += vt::text::toCp1252(r) + '\n';

    const QString ruta = vt::output::uploadFilePath();
    // The previous file goes first, so a failed write cannot leave it behind to be taken for the
    // new one.
    vt::fs::removeFile(ruta);
    QSaveFile archivo(ruta);
    // Writing must be allowed before the file is opened. QSaveFile works on a temporary file and
    // puts it under the final name on commit, so a half-written file does not appear there.
    if (!vt::fs::writeAllowed() || !archivo.open(QIODevice::WriteOnly) || !vt::fs::saveWhole(archivo, bytes)) {
        stop(QStringLiteral("No se puede escribir el archivo ") + ruta + QStringLiteral(". No se genera el archivo."));
        return false;
    }
    // The check reads the file by its path, so the save must be complete by now. Any answer other
    // than 0 counts as a rejection.
    if (vt::sii::checker().nuc_sii(ruta + QLatin1Char(' ')) != 0) {
        vt::msg::beep();
        gEstadoGeneraF29 = 2;
        vt::msg::MsgBox(QStringLiteral("Error : Producto entregado por el SII ha fallado. Consulte a su proveedor."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
        // A rejected file is removed, so it cannot be picked up later as a finished one.
        vt::fs::removeFile(ruta);
        return false;
    }
    return true;
}
