// Rules of the wizard pages kept apart from their widgets: the regional date check, the character-filter
// cells, the fixed-width ruler in character columns, the record-type lists and the association of the
// book's fields with the source file's columns.

#include "import_assistant/WizardRules.h"

#include "platform/locale/Locale.h"

#include <QDate>

#include <algorithm>

// Keeps the wizard's page rules on plain data, so they run without a widget. The filter helpers
// translate between a typed key, the cell text and the stored replacement. Regla collects breaks
// through press, move and release, and campos turns them into field ranges. ArbolRegistros hands
// record types from one list to the other. Asociacion pairs field rows with source columns through
// the row's text and keeps the row's asignada flag in step with it; carga has to come first,
// because it sizes both lists.
bool gbVerificarConfiguracionRegionalFecha(const QString& shortDateFormat)
{
    // Day 13 cannot pass for a month, so a format with the month first shows itself: MM/dd/yyyy
    // gives "01/13/2002" and fails.
    const QString texto = QDate(2002, 1, 13).toString(shortDateFormat);
    return texto == QLatin1String("13/01/2002") || texto == QLatin1String("13-01-2002");
}

bool gbVerificarConfiguracionRegionalFecha()
{
    return gbVerificarConfiguracionRegionalFecha(vt::locale::shortDateFormat());
}

namespace vt::ia {

std::optional<QString> teclaFiltro(QChar tecla)
{
    if (tecla == QLatin1Char(' '))
        return QStringLiteral("ESP");
    if (tecla == QChar(8))
        return QString();
    // Backspace has code 8 and is answered above; after this test it would be refused with the
    // other control codes.
    if (tecla.unicode() < 32)
        return std::nullopt;
    return QString(tecla);
}

QString filtroDeCelda(const QString& celda) { return celda == QLatin1String("ESP") ? QStringLiteral(" ") : celda; }
QString celdaDeFiltro(const QString& reemplazo)
{
    return reemplazo == QLatin1String(" ") ? QStringLiteral("ESP") : reemplazo;
}

bool Regla::hay(int absoluta) const { return std::find(saltos_.begin(), saltos_.end(), absoluta) != saltos_.end(); }

bool Regla::visible(int salto) const
{
    const int c = columnaVista(salto);
    return c >= 0 && c <= kVisibles;
}

void Regla::presiona(int c)
{
    if (c == 0) {
        bloqueo_ = true;
        return;
    }
    bloqueo_ = false;
    // A stored break is the view column plus the scroll: pressing column 5 with 10 columns
    // scrolled off looks for 15.
    if (hay(c + scroll_)) {
        bloqueo_ = true;
        return;
    }
    fantasma_ = c;
}

void Regla::mueve(int c)
{
    if (fantasma_ >= 0 && c > 0 && c < kVisibles)
        fantasma_ = c;
}

void Regla::suelta()
{
    const int c = fantasma_;
    // The ghost goes before the checks, so a blocked release ends the placing too.
    fantasma_ = -1;
    if (bloqueo_ || c < 0)
        return;
    if (!hay(c + scroll_))
        saltos_.push_back(c + scroll_);
}

void Regla::quita(int c)
{
    const auto it = std::find(saltos_.begin(), saltos_.end(), c + scroll_);
    if (it != saltos_.end())
        saltos_.erase(it);
}

void Regla::desplaza(int valor) { scroll_ = std::max(0, valor); }

void Regla::agregaDeCopia(int p, int n)
{
    // A field with p = 11 and n = 5 gives breaks 10 and 15.
    if (p != 0 && p != 1 && !hay(p - 1))
        saltos_.push_back(p - 1);
    if (!hay(p + n - 1))
        saltos_.push_back(p + n - 1);
}

std::vector<std::pair<int, int>> Regla::campos(int largoMaximo) const
{
    std::vector<int> b = saltos_;
    b.push_back(largoMaximo);
    // Breaks are kept as made, so they are sorted first: 10 and 4 with length 20 give (1,4),
    // (5,6), (11,10).
    std::sort(b.begin(), b.end());
    std::vector<std::pair<int, int>> r;
    int previo = 0;
    for (int s : b) {
        r.emplace_back(previo + 1, s - previo);
        previo = s;
    }
    return r;
}

void Regla::limpia()
{
    saltos_.clear();
    scroll_ = 0;
    fantasma_ = -1;
    bloqueo_ = false;
}

bool ArbolRegistros::mueve(int indice)
{
    if (indice < 0 || indice >= static_cast<int>(disponibles.size()))
        return false;
    archivo.push_back(disponibles[static_cast<size_t>(indice)]);
    disponibles.erase(disponibles.begin() + indice);
    return true;
}

bool ArbolRegistros::MasRegistros()
{
    if (disponibles.size() == 1 && archivo.empty()) {
        mueve(0);
        return false;
    }
    return true;
}

void Asociacion::carga(const RegistroDocumento& registro, const QStringList& columnas)
{
    filas_.clear();
    for (const CampoDocumento& c : registro.oCampos) {
        const bool obligatorio = c.cObliga == QLatin1String("O");
        filas_.push_back(Fila{(obligatorio ? QStringLiteral(" * ") : QStringLiteral("   ")) + c.cNomUser.left(60),
                              obligatorio, false});
    }
    columnas_ = columnas;
    asociados_.clear();
    for (int i = 0; i < columnas.size(); ++i)
        asociados_ << QString();
}

bool Asociacion::ocupada(int columna) const
{
    return columna >= 0 && columna < asociados_.size() && !asociados_.at(columna).isEmpty();
}

std::pair<int, int> Asociacion::asigna(int fila, int columna)
{
    // A refused call answers the given pair unchanged.
    if (fila < 0 || fila >= static_cast<int>(filas_.size()) || filas_[static_cast<size_t>(fila)].asignada || columna < 0
        || columna >= asociados_.size())
        return {fila, columna};
    if (ocupada(columna))
        desasigna(columna);
    asociados_[columna] = filas_[static_cast<size_t>(fila)].texto;
    filas_[static_cast<size_t>(fila)].asignada = true;
    int siguienteFila = fila;
    // The search does not wrap: with no free row from here down, the row just assigned is
    // answered.
    for (int r = fila; r < static_cast<int>(filas_.size()); ++r)
        if (!filas_[static_cast<size_t>(r)].asignada) {
            siguienteFila = r;
            break;
        }
    int siguienteColumna = columna;
    for (int c = columna; c < asociados_.size(); ++c)
        if (asociados_.at(c).isEmpty()) {
            siguienteColumna = c;
            break;
        }
    return {siguienteFila, siguienteColumna};
}

void Asociacion::desasigna(int columna)
{
    if (columna < 0 || columna >= asociados_.size())
        return;
    // Rows are found by their text, so this has to run before the column's text is cleared.
    for (Fila& f : filas_)
        if (f.texto == asociados_.at(columna))
            f.asignada = false;
    asociados_[columna].clear();
}

void Asociacion::quitaTodo()
{
    for (int c = 0; c < asociados_.size(); ++c)
        if (!asociados_.at(c).isEmpty())
            desasigna(c);
}

bool Asociacion::ControlDeOBL() const
{
    return std::none_of(filas_.begin(), filas_.end(), [](const Fila& f) { return f.obligatorio && !f.asignada; });
}

int Asociacion::OrdenCampoAsociado(const QString& nombre) const
{
    // Skips the mark of three characters that carga puts before the name.
    for (int c = 0; c < asociados_.size(); ++c)
        if (asociados_.at(c).mid(3).trimmed() == nombre)
            return c + 1;
    return 0;
}

} // namespace vt::ia
