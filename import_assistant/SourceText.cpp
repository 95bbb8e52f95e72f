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
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// UTF-8 checked strictly as it is read, a piece at a time: no overlong form, no surrogate, nothing
// past U+10FFFF. It counts the multi-byte characters and the bytes that belong to none.
class ValidadorUtf8 {
public:
    void lee(QByteArrayView bytes)
    {
        qsizetype i = 0;
        if (piezas_++ == 0 && bytes.startsWith("\xEF\xBB\xBF")) {
            marca_ = true;
            i = 3;
        }
        for (; i < bytes.size(); ++i) {
            // Plain ASCII, nearly all of a file, passed eight bytes at a time.
            if (faltan_ == 0) {
                while (i + 8 <= bytes.size()) {
                    quint64 w;
                    std::memcpy(&w, bytes.data() + i, 8);
                    if (w & 0x8080808080808080ULL)
                        break;
                    i += 8;
                }
                if (i >= bytes.size())
                    break;
            }
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b >= 0x80)
                altos_ = true;
            if (faltan_ > 0) {
                if (b >= bajo_ && b <= alto_) {
                    bajo_ = 0x80;
                    alto_ = 0xBF;
                    ++vistos_;
                    if (--faltan_ == 0) {
                        ++multibyte_;
                        vistos_ = 0;
                    }
                    continue;
                }
                // The sequence broke off: its bytes so far are none of a character; b starts anew.
                malos_ += vistos_;
                faltan_ = vistos_ = 0;
            }
            if (b < 0x80)
                continue;
            const Inicio in = inicio(b);
            if (in.siguen == 0) {
                ++malos_;
                continue;
            }
            faltan_ = in.siguen;
            vistos_ = 1;
            bajo_ = in.bajo;
            alto_ = in.alto;
        }
    }
    // A sequence cut by the end of the file belongs to no character either.
    void fin()
    {
        malos_ += faltan_ > 0 ? vistos_ : 0;
        faltan_ = vistos_ = 0;
    }
    bool utf8() const { return marca_ || multibyte_ > 0; }
    bool limpio() const { return malos_ == 0; }
    // Only ASCII: every code page reads it alike.
    bool ascii() const { return !altos_ && !marca_; }

    struct Inicio {
        int siguen;               // continuation bytes; 0: b begins no character
        unsigned char bajo, alto; // the range of the first of them
    };
    static Inicio inicio(unsigned char b)
    {
        if (b >= 0xC2 && b <= 0xDF)
            return {1, 0x80, 0xBF};
        if (b == 0xE0)
            return {2, 0xA0, 0xBF}; // below: overlong
        if (b == 0xED)
            return {2, 0x80, 0x9F}; // above: surrogates
        if (b >= 0xE1 && b <= 0xEF)
            return {2, 0x80, 0xBF};
        if (b == 0xF0)
            return {3, 0x90, 0xBF};
        if (b >= 0xF1 && b <= 0xF3)
            return {3, 0x80, 0xBF};
        if (b == 0xF4)
            return {3, 0x80, 0x8F}; // above: past U+10FFFF
        return {0, 0, 0};
    }

private:
    int piezas_ = 0;
    int faltan_ = 0, vistos_ = 0;
    unsigned char bajo_ = 0x80, alto_ = 0xBF;
    qint64 multibyte_ = 0, malos_ = 0;
    bool marca_ = false, altos_ = false;
};

ValidadorUtf8 valida(QByteArrayView bytes)
{
    ValidadorUtf8 v;
    v.lee(bytes);
    v.fin();
    return v;
}

// UTF-8 whose stray bytes each stand as the character that names them (kByteNoUtf8 + byte), or as
// U+FFFD for a text only shown.
QString desdeUtf8Con(QByteArrayView bytes, bool paraMostrar)
{
    QString t;
    t.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        qsizetype j = i;
        while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x80)
            ++j;
        t += QLatin1String(bytes.data() + i, j - i);
        if (j >= bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[j]);
        const ValidadorUtf8::Inicio in = ValidadorUtf8::inicio(b);
        qsizetype largo = in.siguen > 0 && j + in.siguen < bytes.size() ? in.siguen + 1 : 0;
        for (qsizetype k = 1; k < largo; ++k) {
            const auto c = static_cast<unsigned char>(bytes[j + k]);
            if (k == 1 ? (c < in.bajo || c > in.alto) : (c & 0xC0) != 0x80)
                largo = 0;
        }
        if (largo > 0) {
            // Decoded here: a decoder called on one character drops a U+FEFF as a byte-order mark.
            char32_t u = b & (0x7F >> largo);
            for (qsizetype k = 1; k < largo; ++k)
                u = (u << 6) | (static_cast<unsigned char>(bytes[j + k]) & 0x3F);
            t += QChar::fromUcs4(u);
            i = j + largo;
        } else {
            t += paraMostrar ? QChar(QChar::ReplacementCharacter) : QChar(char16_t(kByteNoUtf8 + b));
            i = j + 1;
        }
    }
    return t;
}

// `inicio`: the bytes begin the file, where a byte-order mark is no character.
QString desdeUtf8(QByteArrayView bytes, bool limpio, bool paraMostrar, bool inicio = true)
{
    // Only the file's first mark is no character: a second one, or one in a field, is kept.
    if (inicio && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (!limpio)
        return desdeUtf8Con(bytes, paraMostrar);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

// How a whole file stands as UTF-8.
ValidadorUtf8 validaArchivo(const QString& path)
{
    ValidadorUtf8 v;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        for (QByteArray pieza = f.read(1 << 16); !pieza.isEmpty(); pieza = f.read(1 << 16))
            v.lee(pieza);
    v.fin();
    return v;
}

} // namespace

QString textoVisible(const QString& texto)
{
    QString visible = texto;
    for (QChar& c : visible)
        if (c.unicode() >= kByteNoUtf8 + 0x80 && c.unicode() <= kByteNoUtf8 + 0xFF)
            c = QChar::ReplacementCharacter;
    return visible;
}

bool esTextoUtf8(QByteArrayView bytes) { return valida(bytes).utf8(); }

bool esArchivoUtf8(const QString& path) { return validaArchivo(path).utf8(); }

QString textoFuente(const QByteArray& bytes, bool msDos)
{
    // Plain ASCII reads alike in every code page: decided in one pass.
    const ValidadorUtf8 v = valida(bytes);
    if (v.ascii())
        return QString::fromLatin1(bytes);
    if (v.utf8())
        return desdeUtf8(bytes, v.limpio(), false);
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
    const ValidadorUtf8 v = validaArchivo(path);
    const bool utf8 = v.utf8();
    LectorLineas lector(f);
    QByteArray linea;
    for (int i = 1; i <= ultimo && lector.siguiente(linea); ++i) {
        // The mark begins the first line only; a line of a file that is not clean is checked anew.
        const QString texto = utf8 ? desdeUtf8(linea, v.limpio(), true, i == 1) : vt::text::fromCp1252(linea);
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
