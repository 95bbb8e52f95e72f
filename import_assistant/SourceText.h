#pragma once
// The page procedures over the source file's sample lines, as plain functions: loading the
// preview texts (header lines set aside, null rows skipped, DOS text converted), the file-type
// and delimiter proposals, the padded fixed-width preview, the character filter's copy, the
// column cuts of a delimited or fixed-width sample, the header names and the source-field grid.
// The window fills its controls from what they answer.

#include "import_assistant/Engine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace vt::ia {

// The value of a setting box: its leading number, 0 for an empty or non-numeric text.
double valorDe(const QString& texto);

// The layout boxes a load reads.
struct OpcionesCarga {
    bool chkHeadRegistro = false;
    QString txtHeader = QStringLiteral("1");
    QString txtNulos = QStringLiteral("0");
    bool chkRegistrosContinuos = false;
    QString txtVerLineas = QStringLiteral("5");
    bool msDos = false; // "MS-DOS" selected
};

struct TextoCargado {
    bool abierto = false; // false: the box keeps its text
    QString texto;        // lines, each followed by CR LF
    QStringList colLineasHeader;
    QString error; // why the file could not be read
};
// The character a byte of a UTF-8 source that is no UTF-8 is read as: kByteNoUtf8 + the byte
// (0x80 to 0xFF), in a private-use range, so that the byte is still known where the text is kept.
inline constexpr char16_t kByteNoUtf8 = 0xEF00;
// A text as the windows show it: each byte that is no UTF-8 as the replacement mark "\uFFFD".
QString textoVisible(const QString& texto);

// Whether a source file's bytes are UTF-8 text, as most exports now write it: they begin with the
// UTF-8 byte-order mark, or hold multi-byte UTF-8 characters (plain ASCII reads alike in every code
// page). Such a file is read as UTF-8 whatever the template's origin says, also where some of its
// bytes are no UTF-8 (one written by a Windows program, a character cut at the end): each of those
// is read as the character kByteNoUtf8 + byte, which no field takes (the record check names the
// byte), never as another letter. The preview shows them as U+FFFD.
bool esTextoUtf8(QByteArrayView bytes);
bool esArchivoUtf8(const QString& path);
// The text of a source file: UTF-8 (its byte-order mark dropped) where esTextoUtf8, otherwise the
// origin's code page (MS-DOS 850 or Windows-1252).
QString textoFuente(const QByteArray& bytes, bool msDos);

// Reads only the lines wanted from the start of the file.
TextoCargado CargaTextoArchivo(const QString& path, const OpcionesCarga& opciones, bool honraHeaders, bool saltaNulos);

// True proposes "Fijo": no line, or the first two lines (the second counting 0 when missing) of
// equal length.
bool DetectaTipoArchivo(const QString& preview);
// The delimiter option proposed: 0 "Tabulador", 1 "Punto y Coma", 2 "Punto", 3 "Coma".
int PrediceSeparador(const QString& preview);

struct TextoFormateado {
    QString texto;
    int lLargoMaximo = 0;
    int maximoScroll = 0; // of the horizontal bar: 72 characters show at a time
};
TextoFormateado FormateaTexto(const QString& preview);

// The filter grid's replacement cells (256, "ESP" for a blank) to the template and back.
std::array<QString, 256> filtroDeGrilla(const QStringList& celdas);
QStringList grillaDeFiltro(const std::array<QString, 256>& filtro);

// The delimiter of an option (4 "Otro": the first character of the box's text).
QString separadorDeOpcion(int opcion, const QString& txtDelimitador);

// Columns cut from the sample lines.
struct Columnas {
    std::vector<QStringList> filas; // each with as many pieces as there are columns
    std::vector<int> largos;        // longest piece of each column, in characters
    int columnas() const { return static_cast<int>(largos.size()); }
};

struct ColumnasCSV {
    Columnas preview;
    bool siguiente = false; // "Siguiente" on: the sample is not blank and there is a delimiter
};
// Columns from the first line's delimiters; the qualifier rule of the delimited preview.
ColumnasCSV CargaColumnasCSV(const QString& preview, const QString& separador, const QString& calificador);

struct ColumnasFijas {
    Columnas preview;
    std::vector<std::pair<int, int>> colCamposFijos; // (start from 1, length)
};
// Boundaries are the breaks' character counts; lLargoMaximo closes the last column. The
// qualifier is only applied when its box is ticked.
ColumnasFijas CargaColumnasFijo(const QString& preview, std::vector<int> saltos, int lLargoMaximo,
                                bool chkDelimitadorTexto, const QString& calificador);

// The names of each header line split at the delimiter ("#" for a fixed-width file).
std::vector<QStringList> CargaHeaders(const QStringList& colLineasHeader, const QString& separador);

struct CamposArchivo {
    QStringList nombres;            // row 0
    std::vector<int> largos;        // width of each column, in characters (one more than its text)
    std::vector<QStringList> filas; // sample rows (rows 2 on)
    bool completo = true;           // false: the header had more names than columns; no sample copied
};
CamposArchivo CargaColumnasPreview(const Columnas& preview, const std::vector<QStringList>& colHeaders);

// The breaks of a copied template's first record type: after lCmpPos - 1 unless lCmpPos is 0
// or 1, and after lCmpPos + lCmpLen - 1; none where one stands. Answers those to add.
std::vector<int> CrearLineasClone(const RegistroPlantilla& registro, const std::vector<int>& existentes);

} // namespace vt::ia
