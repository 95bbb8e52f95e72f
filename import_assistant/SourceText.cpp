// The page procedures over the source file's sample lines, as plain functions: loading the preview texts
// (header lines set aside, null rows skipped, DOS text converted), the file-type and delimiter proposals,
// the padded fixed-width preview, the character filter's copy, the column cuts of a delimited or
// fixed-width sample, the header names and the source-field grid.

#include "import_assistant/SourceText.h"

#include "import_assistant/WizardRules.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Cp850.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vt::ia {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Rounded to the nearest, halves to the even neighbour.
int redondea(double v) { return static_cast<int>(std::nearbyint(v)); }

// The lines of a preview box: pieces ended by CR LF (a last piece without one counts too).
QStringList lineasDe(const QString& texto)
{
    QStringList l = texto.split(kCrLf);
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// A count typed in a layout box, bounded so that no typed figure overflows the line arithmetic.
int cuentaDe(const QString& texto)
{
    constexpr double kMaximo = 32767;
    return redondea(std::clamp(valorDe(texto), 0.0, kMaximo));
}

// The lines of a source file, each cut at what the preview box can show: a file without line ends
// is not read whole to show its first lines. LF, CR LF and CR alone end a line.
class LectorLineas {
public:
    static constexpr qsizetype kLargoMaximo = 32767;

    explicit LectorLineas(QFile& f) : f_(f) {}

    bool siguiente(QByteArray& linea)
    {
        linea.clear();
        bool hayLinea = false;
        for (;;) {
            if (pos_ >= buf_.size()) {
                buf_ = f_.read(1 << 16);
                pos_ = 0;
                if (buf_.isEmpty())
                    return hayLinea;
            }
            if (tras_cr_) {
                tras_cr_ = false;
                if (buf_.at(pos_) == '\n') {
                    ++pos_;
                    continue;
                }
            }
            hayLinea = true;
            qsizetype fin = pos_;
            while (fin < buf_.size() && buf_.at(fin) != '\n' && buf_.at(fin) != '\r')
                ++fin;
            const qsizetype cabe = std::max<qsizetype>(0, kLargoMaximo - linea.size());
            linea.append(buf_.constData() + pos_, std::min(fin - pos_, cabe));
            if (fin < buf_.size()) {
                tras_cr_ = buf_.at(fin) == '\r';
                pos_ = fin + 1;
                return true;
            }
            pos_ = fin;
        }
    }

private:
    QFile& f_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    bool tras_cr_ = false;
};

} // namespace

double valorDe(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = numero.match(texto);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

namespace {

// Drops n characters from the start of the text as the import counts them: line breaks are not
// among them (the records run on across lines).
void quitaCaracteresIniciales(QString& texto, int n)
{
    const auto salto = [&](qsizetype i) {
        return texto.at(i) == QLatin1Char('\r') || texto.at(i) == QLatin1Char('\n');
    };
    qsizetype i = 0;
    for (; i < texto.size() && n > 0; ++i)
        if (!salto(i))
            --n;
    // A line used up by them leaves no empty line before the records.
    while (i > 0 && i < texto.size() && salto(i))
        ++i;
    texto.remove(0, i);
}

} // namespace

namespace {

// UTF-8 checked as it is read, a piece at a time.
class ValidadorUtf8 {
public:
    void lee(QByteArrayView bytes)
    {
        if (piezas_++ == 0 && bytes.startsWith("\xEF\xBB\xBF"))
            marca_ = true;
        for (qsizetype i = 0; i < bytes.size() && valido_; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (siguen_ > 0) {
                valido_ = (b & 0xC0) == 0x80;
                --siguen_;
            } else if (b >= 0x80) {
                multibyte_ = true;
                siguen_ = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
                valido_ = siguen_ > 0;
            }
        }
    }
    bool roto() const { return !valido_; }
    bool utf8() const { return marca_ || (valido_ && siguen_ == 0 && multibyte_); }

private:
    int piezas_ = 0;
    int siguen_ = 0;
    bool valido_ = true, multibyte_ = false, marca_ = false;
};

QString desdeUtf8(const QByteArray& bytes)
{
    QString t = QString::fromUtf8(bytes);
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    return t;
}

} // namespace

bool esTextoUtf8(QByteArrayView bytes)
{
    ValidadorUtf8 v;
    v.lee(bytes);
    return v.utf8();
}

bool esArchivoUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    ValidadorUtf8 v;
    for (QByteArray pieza = f.read(1 << 16); !pieza.isEmpty() && !v.roto(); pieza = f.read(1 << 16))
        v.lee(pieza);
    return v.utf8();
}

QString textoFuente(const QByteArray& bytes, bool msDos)
{
    if (esTextoUtf8(bytes))
        return desdeUtf8(bytes);
    return msDos ? vt::text::fromCp850(bytes) : vt::text::fromCp1252(bytes);
}

TextoCargado CargaTextoArchivo(const QString& path, const OpcionesCarga& o, bool honraHeaders, bool saltaNulos)
{
    TextoCargado r;
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("No se pudo abrir el archivo ") + path;
        return r;
    }
    r.abierto = true;
    int saltar = 0;
    if (o.chkHeadRegistro && honraHeaders)
        saltar = cuentaDe(o.txtHeader);
    if (saltaNulos && !o.chkRegistrosContinuos)
        saltar += cuentaDe(o.txtNulos);
    const int ultimo = cuentaDe(o.txtVerLineas) + saltar;
    const double cabecera = valorDe(o.txtHeader);
    // Decided over the whole file, as the import decides it.
    const bool utf8 = esArchivoUtf8(path);
    LectorLineas lector(f);
    QByteArray linea;
    for (int i = 1; i <= ultimo && lector.siguiente(linea); ++i) {
        const QString texto = utf8 ? desdeUtf8(linea) : vt::text::fromCp1252(linea);
        if (i > saltar)
            r.texto += texto + kCrLf;
        else if (honraHeaders && i <= cabecera)
            r.colLineasHeader << texto;
    }
    // Continuous records: the leading characters are no part of the first record, so the ruler
    // counts its columns from the first character the import reads.
    if (saltaNulos && o.chkRegistrosContinuos)
        quitaCaracteresIniciales(r.texto, cuentaDe(o.txtNulos));
    if (o.msDos && !utf8)
        r.texto = vt::text::oemToAnsi(r.texto);
    return r;
}

bool DetectaTipoArchivo(const QString& preview)
{
    const QStringList l = lineasDe(preview);
    if (l.isEmpty())
        return true;
    return l.at(0).size() == (l.size() > 1 ? l.at(1).size() : 0);
}

int PrediceSeparador(const QString& preview)
{
    const std::array<int, 4> cuenta{
        static_cast<int>(preview.count(QLatin1Char('\t'))), static_cast<int>(preview.count(QLatin1Char(';'))),
        static_cast<int>(preview.count(QLatin1Char('.'))), static_cast<int>(preview.count(QLatin1Char(',')))};
    // max_element keeps the first of equals: a tie goes to the earlier option.
    return static_cast<int>(std::max_element(cuenta.begin(), cuenta.end()) - cuenta.begin());
}

TextoFormateado FormateaTexto(const QString& preview)
{
    TextoFormateado r;
    QStringList l = preview.split(kCrLf);
    l.removeLast(); // the piece after the last CR LF (or the whole text without one)
    for (const QString& s : l)
        r.lLargoMaximo = std::max(r.lLargoMaximo, static_cast<int>(s.size()));
    for (QString& s : l)
        s = s.leftJustified(r.lLargoMaximo, QLatin1Char(' '));
    r.texto = l.join(kCrLf);
    r.maximoScroll = r.lLargoMaximo > Regla::kVisibles ? r.lLargoMaximo - Regla::kVisibles : 0;
    return r;
}

std::array<QString, 256> filtroDeGrilla(const QStringList& celdas)
{
    std::array<QString, 256> f;
    for (int r = 0; r < 256 && r < celdas.size(); ++r)
        f[static_cast<size_t>(r)] = filtroDeCelda(celdas.at(r));
    return f;
}

QStringList grillaDeFiltro(const std::array<QString, 256>& filtro)
{
    QStringList celdas;
    for (const QString& f : filtro)
        celdas << celdaDeFiltro(f);
    return celdas;
}

QString separadorDeOpcion(int opcion, const QString& txtDelimitador)
{
    switch (opcion) {
    case 0: return QStringLiteral("\t");
    case 1: return QStringLiteral(";");
    case 2: return QStringLiteral(".");
    case 3: return QStringLiteral(",");
    default: return txtDelimitador.left(1);
    }
}

ColumnasCSV CargaColumnasCSV(const QString& preview, const QString& d, const QString& calificador)
{
    ColumnasCSV r;
    if (QString(preview).remove(QLatin1Char(' ')).isEmpty())
        return r;
    // "Otro" with its box empty cuts nothing the template could keep: the page waits for one.
    r.siguiente = !d.isEmpty();
    const QStringList lineas = lineasDe(preview);
    const QString primera = lineas.isEmpty() ? QString() : lineas.first();
    const int n = 1 + static_cast<int>(d.isEmpty() ? primera.size() : primera.count(d));
    r.preview.largos.assign(static_cast<size_t>(n), 0);
    for (const QString& linea : lineas) {
        QStringList fila;
        qsizetype pos = 0;
        bool resto = true;
        for (int k = 0; k < n; ++k) {
            QString pieza;
            if (resto) {
                const qsizetype fin = d.isEmpty() ? (pos < linea.size() ? pos : -1) : linea.indexOf(d, pos);
                if (fin < 0) {
                    pieza = linea.mid(pos);
                    resto = false;
                } else {
                    pieza = linea.mid(pos, fin - pos);
                    pos = fin + std::max<qsizetype>(1, d.size());
                }
            }
            if (pieza.size() > 2 && !calificador.isEmpty() && pieza.at(0) == calificador.at(0))
                pieza = pieza.mid(1, pieza.size() - 2);
            int& largo = r.preview.largos[static_cast<size_t>(k)];
            largo = std::max(largo, static_cast<int>(pieza.size()));
            fila << pieza;
        }
        r.preview.filas.push_back(fila);
    }
    return r;
}

ColumnasFijas CargaColumnasFijo(const QString& preview, std::vector<int> saltos, int lLargoMaximo,
                                bool chkDelimitadorTexto, const QString& calificador)
{
    ColumnasFijas r;
    saltos.push_back(lLargoMaximo);
    std::sort(saltos.begin(), saltos.end());
    r.preview.largos.assign(saltos.size(), 0);
    int previo = 0;
    for (int b : saltos) {
        r.colCamposFijos.emplace_back(previo + 1, b - previo);
        previo = b;
    }
    for (const QString& linea : lineasDe(preview)) {
        QStringList fila;
        int prev = 0;
        for (size_t c = 0; c < saltos.size(); ++c) {
            QString pieza = linea.mid(prev, std::max(0, saltos[c] - prev));
            prev = saltos[c];
            if (chkDelimitadorTexto && pieza.size() >= 2 && !calificador.isEmpty() && pieza.at(0) == calificador.at(0))
                pieza = pieza.mid(1, pieza.size() - 2);
            r.preview.largos[c] = std::max(r.preview.largos[c], static_cast<int>(pieza.size()));
            while (pieza.endsWith(QLatin1Char(' ')))
                pieza.chop(1);
            fila << pieza;
        }
        r.preview.filas.push_back(fila);
    }
    return r;
}

std::vector<QStringList> CargaHeaders(const QStringList& colLineasHeader, const QString& d)
{
    std::vector<QStringList> r;
    for (QString linea : colLineasHeader) {
        const qsizetype fin = linea.indexOf(kCrLf);
        if (fin >= 0)
            linea.truncate(fin);
        QStringList nombres = linea.split(d, Qt::KeepEmptyParts);
        if (!nombres.isEmpty() && nombres.last().isEmpty())
            nombres.removeLast();
        r.push_back(nombres);
    }
    return r;
}

CamposArchivo CargaColumnasPreview(const Columnas& preview, const std::vector<QStringList>& colHeaders)
{
    CamposArchivo r;
    const int n = preview.columnas();
    for (int c = 0; c < n; ++c) {
        r.nombres << QString();
        r.largos.push_back(preview.largos[static_cast<size_t>(c)] + 1);
    }
    const auto nombra = [&](int c, const QString& nombre) {
        r.nombres[c] = nombre;
        r.largos[static_cast<size_t>(c)] =
            std::max(r.largos[static_cast<size_t>(c)], static_cast<int>(nombre.size()) + 1);
    };
    if (!colHeaders.empty()) {
        const QStringList& nombres = colHeaders.front();
        for (int c = 0; c < nombres.size(); ++c) {
            if (c >= n) {
                r.completo = false;
                return r;
            }
            nombra(c, nombres.at(c));
        }
    } else {
        for (int c = 0; c < n; ++c)
            nombra(c, QStringLiteral("Campo_") + QString::number(c + 1));
    }
    r.filas = preview.filas;
    return r;
}

std::vector<int> CrearLineasClone(const RegistroPlantilla& registro, const std::vector<int>& existentes)
{
    std::vector<int> todos = existentes;
    std::vector<int> nuevos;
    const auto asegura = [&](int q) {
        // A break for position q stands after the q - 1 characters before it.
        if (std::find(todos.begin(), todos.end(), q - 1) != todos.end())
            return;
        todos.push_back(q - 1);
        nuevos.push_back(q - 1);
    };
    for (const CampoPlantilla& c : registro.oCampos) {
        if (c.lCmpPos == 0 || c.lCmpPos == 1)
            continue;
        asegura(c.lCmpPos);
        asegura(c.lCmpPos + c.lCmpLen);
    }
    return nuevos;
}

} // namespace vt::ia
