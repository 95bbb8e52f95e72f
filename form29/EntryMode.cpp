// The entry mode of the switchable Form 29 lines (0 direct entry, 1 detailed entry): the checks before a
// switch, the switch routine of pages 1, 4 and 5 with their field tables, the 34 flags kept while the
// program runs and the writer of the flags into the month-close DBF row.

#include "form29/EntryMode.h"

#include "common/Conversions.h"
#include "form29/DbfRegistry.h"
#include "form29/F29Base.h"
#include "form29/PageVersions.h"
#include "platform/db/Recordset.h"
#include "platform/dbf/Dbf.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/Shell.h"

#include <algorithm>
#include <vector>

// Switches a Form 29 field between direct and detailed entry and carries the choice to the flags
// in memory, the month record, the month-close row and the page window. A request enters at
// requestEntryMode, which reads the shared gCampoF29, lets valida refuse while an amount is
// pending and ends in aplica for the field's page. The static tables of pagina tie fields to
// columns and flags, and both aplica and the column and flag lookups reach them through filaDe.
// The caller must fill gCampoF29 before it asks for a mode.
CampoF29 gCampoF29;
vt::IndexedArray<int16_t, 1, 34> gIndicadoresModalidad{};

namespace {

// Fields that switch together. In a row with columns the three lists run in parallel: campos[k] is
// stored in columnas[k] and mirrored in banderas[k], so they must have the same length; columna
// and aplica index them without a check.
struct Fila {
    std::vector<int16_t> campos;
    std::vector<const char*> columnas; // empty: fields that only read the flag
    std::vector<int16_t> banderas;
};

struct Pagina {
    std::vector<Fila> filas;
    // Fields for which aplica returns at once, leaving mark, flags and tables untouched.
    std::vector<int16_t> sinModo;
};

const Pagina& pagina(int n)
{
    // Fields 8 and 19 share flag 27, but only field 8 has a column, so the flag is changed through
    // field 8 and merely read through field 19.
    static const Pagina p1{{{{12}, {"L1C20"}, {21}},
                            {{13}, {"L2C142"}, {22}},
                            {{6}, {"L7C131"}, {23}},
                            {{17}, {"L7C108"}, {24}},
                            {{7}, {"L8C110"}, {25}},
                            {{18}, {"L8C111"}, {26}},
                            {{8}, {"L9SC"}, {27}},
                            {{19}, {}, {27}}},
                           {9, 11, 14, 15, 16}};
    static const Pagina p4{{{{3, 10}, {"L29SC", "L29C125"}, {1, 2}},
                            {{4, 11}, {"L30SC", "L30C50"}, {3, 4}},
                            {{12}, {"L31C48"}, {32}},
                            {{5, 13}, {"L32SC", "L32C151"}, {28, 29}},
                            {{6, 14}, {"L33SC", "L33C153"}, {30, 31}},
                            {{7, 15}, {"L34SC", "L34C54"}, {5, 6}},
                            {{8, 16}, {"L35SC", "L35C56"}, {7, 8}},
                            {{17}, {"L36C72"}, {9}},
                            {{0, 9}, {"L37C132", "L37C134"}, {10, 11}},
                            {{1, 19}, {"L38C156", "L38C157"}, {12, 13}}},
                           {}};
    // Field 0 reads flag 34, which the row of fields 10 and 17 writes. Fields 9, 14 and 20 share
    // flag 33, and no row of these tables writes that one.
    static const Pagina p5{{{{2}, {"L39C159"}, {14}},
                            {{7}, {"L40C68"}, {15}},
                            {{8}, {"L41SC"}, {16}},
                            {{10, 17}, {"L43SC", "L43C66"}, {17, 34}},
                            {{1, 4}, {"L44C120", "L44C121"}, {18, 19}},
                            {{11}, {"L44C122"}, {20}},
                            {{0}, {}, {34}},
                            {{9, 14, 20}, {}, {33}}},
                           {5, 12, 22}};
    static const Pagina vacia;
    return n == 1 ? p1 : n == 4 ? p4 : n == 5 ? p5 : vacia;
}

// The pointer leads into the static tables, so it stays valid while the program runs. When no row
// has the field the result is null and posicion is left as it was.
const Fila* filaDe(int n, int16_t campo, size_t* posicion = nullptr)
{
    for (const Fila& f : pagina(n).filas)
        for (size_t k = 0; k < f.campos.size(); ++k)
            if (f.campos[k] == campo) {
                if (posicion)
                    *posicion = k;
                return &f;
            }
    return nullptr;
}

QString columna(int n, int16_t campo)
{
    size_t k = 0;
    const Fila* f = filaDe(n, campo, &k);
    return f && !f->columnas.empty() ? QString::fromLatin1(f->columnas[k]) : QString();
}

// Returns the flag position, or -1 for a field in no row. One flag per field is taken by position;
// a shorter list is shared: on page 5, field 14 is second of three fields with one flag, so it
// gets 33.
int16_t indicador(int n, int16_t campo)
{
    size_t k = 0;
    const Fila* f = filaDe(n, campo, &k);
    if (!f)
        return -1;
    return f->banderas.size() == f->campos.size() ? f->banderas[k] : f->banderas.front();
}

bool valida(const QString& apertura, const QString& cierreDos, const QString& cierreUno, const QString& cola)
{
    // An amount other than zero in either line blocks the switch, negative ones included. With
    // both set, the text joins the two trimmed line names and takes the plural ending; with one,
    // it names that line alone and takes the singular.
    const auto& c = gCampoF29;
    if (c.Monto1 == 0 && c.Monto2 == 0)
        return true;
    QString texto = apertura;
    if (c.Monto1 != 0 && c.Monto2 != 0)
        texto += c.Linea1.trimmed() + QStringLiteral(" y en la línea ") + c.Linea2.trimmed() + cierreDos;
    else if (c.Monto1 != 0)
        texto += c.Linea1.trimmed() + cierreUno;
    else
        texto += c.Linea2.trimmed() + cierreUno;
    vt::msg::beep();
    vt::msg::MsgBox(texto + cola, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    return false;
}

void escribeRegistro(const std::vector<std::pair<QString, QVariant>>& valores)
{
    // The values go into the first row of the open month recordset. When the edit cannot start
    // nothing is set, and when the update fails the edit is cancelled so that the recordset is not
    // left in edit mode; neither case is told to the caller.
    gRsF29.moveFirst();
    if (!gRsF29.edit())
        return;
    for (const auto& [c, v] : valores)
        gRsF29.setValue(c, v);
    if (!gRsF29.update())
        gRsF29.cancelUpdate();
}

void aplica(int n, int16_t m)
{
    const int16_t i = gCampoF29.Indice;
    const auto& sinModo = pagina(n).sinModo;
    // Tested before the shell is marked, so a field without a mode does not change the mode shown
    // there.
    if (std::find(sinModo.begin(), sinModo.end(), i) != sinModo.end())
        return;
    vt::session::shell().markEntryMode(m);
    const Fila* fila = filaDe(n, i);
    if (fila && !fila->columnas.empty()) {
        for (int16_t b : fila->banderas)
            GrabaCheckEntero(QStringLiteral("Check%1").arg(b), m);
        std::vector<std::pair<QString, QVariant>> valores;
        for (const char* c : fila->columnas)
            valores.emplace_back(QString::fromLatin1(c), QString::number(m));
        escribeRegistro(valores);
        // Must come before the window is updated, because AplicaIndicadorCampo takes the mode from
        // this array and not from m.
        for (int16_t b : fila->banderas)
            gIndicadoresModalidad[b] = m;
        const QString ventana = vt::f29::entryModeWindowName(n, gMesTrabajo, gAnoTrabajo);
        for (size_t k = 0; k < fila->campos.size(); ++k)
            vt::f29::AplicaIndicadorCampo(ventana, fila->campos[k], fila->banderas[k]);
    }
    // A field in no row of its page keeps the mode it had: there is no flag to take it from.
    const int16_t b = indicador(n, i);
    // For a field that only reads its flag this takes the stored mode, which may differ from the m
    // requested.
    if (b >= 1)
        gCampoF29.Modalidad = gIndicadoresModalidad[b];
    // Built after the flags have changed, so the same new text goes to the month-close row and to
    // the month record.
    const QString texto = vt::f29::entryFlagsText();
    GrabaCheckTexto(QStringLiteral("CheckTot"), texto);
    escribeRegistro({{QStringLiteral("CHECKPAR"), texto}});
}

// Writes one field of the working period's month-close record, when it exists.
void grabaCheck(const QString& campo, const QVariant& valor)
{
    bool encontrado = false;
    // On false there is no table to close; once it is open, it is closed below whether or not the
    // period has a record.
    if (!vt::f29::openPeriodClose(encontrado))
        return;
    if (encontrado)
        vt::dbf::engine().put(campo, valor);
    CerrarBaseDbf(1);
}

} // namespace

namespace vt::f29 {

QString entryFlagsText()
{
    QString t;
    // Character i belongs to flag i, so the order must stay that of the positions; CHECKPAR and
    // CheckTot are both 34 characters wide.
    for (int i = 1; i <= 34; ++i)
        t += EnteroATexto(gIndicadoresModalidad[i]);
    return t;
}

void AplicaIndicadorCampo(const QString& ventana, int16_t campo, int16_t posicion)
{
    // Keeps the index inside the array and also turns the -1 of a field without a flag into no
    // action.
    if (posicion < 1 || posicion > 34)
        return;
    const int16_t f = gIndicadoresModalidad[posicion];
    if (f == 1 || f == 0)
        vt::session::shell().setFieldDetailed(ventana, campo, f == 1);
}

void requestEntryMode(int16_t modo)
{
    auto rutina = [](int16_t m) {
        switch (gCampoF29.Pagina) {
        case 1: AplicaModalidadGrupo1(m); break;
        case 4: AplicaModalidadGrupo4(m); break;
        case 5: AplicaModalidadGrupo5(m); break;
        default: break;
        }
    };
    // Only a real change of mode goes on: asking for the current mode does nothing. Going to
    // detailed entry requires that no typed value remains, going back to direct entry that no
    // details remain.
    if (modo == 1 && gCampoF29.Modalidad == 0) {
        if (ValidaCambioSinValor())
            rutina(1);
    } else if (modo == 0 && gCampoF29.Modalidad == 1) {
        if (ValidaCambioSinDetalle())
            rutina(0);
    }
}

} // namespace vt::f29

bool ValidaCambioSinDetalle()
{
    // Tests the same two amounts as ValidaCambioSinValor; only the message differs, so what the
    // amounts mean depends on what the caller put in gCampoF29.
    return valida(QStringLiteral("Usted tiene asociado detalles en la línea "), QStringLiteral(". Elimínelos "),
                  QStringLiteral(". Elimínelo "), QStringLiteral("antes de cambiar la modalidad de entrada de datos."));
}

bool ValidaCambioSinValor()
{
    return valida(QStringLiteral("Usted tiene asociado un valor distinto de CERO en la línea "),
                  QStringLiteral(". Déjelos "), QStringLiteral(". Déjelo "),
                  QStringLiteral("en CERO antes de cambiar la modalidad de entrada de datos."));
}

void AplicaModalidadGrupo1(int16_t modo) { aplica(1, modo); }
void AplicaModalidadGrupo4(int16_t modo) { aplica(4, modo); }
void AplicaModalidadGrupo5(int16_t modo) { aplica(5, modo); }
QString ColumnaModalidadGrupo1(int16_t campo) { return columna(1, campo); }
QString ColumnaModalidadGrupo4(int16_t campo) { return columna(4, campo); }
QString ColumnaModalidadGrupo5(int16_t campo) { return columna(5, campo); }
int16_t IndicadorModalidadGrupo1(int16_t campo) { return indicador(1, campo); }
int16_t IndicadorModalidadGrupo4(int16_t campo) { return indicador(4, campo); }
int16_t IndicadorModalidadGrupo5(int16_t campo) { return indicador(5, campo); }
void GrabaCheckTexto(const QString& campo, const QString& valor) { grabaCheck(campo, valor); }
void GrabaCheckEntero(const QString& campo, int16_t valor) { grabaCheck(campo, int(valor)); }
