#pragma once
// Writes a month of a taxpayer's books as a client installation would send them: one text file
// per book kind of the head office, in the fixed-width line layouts of the client data files
// (purchases in our own layout), Windows-1252, CR LF lines, and single lines by hand. Only tests
// make these files; the program only reads them. Each field is a column of the book row, or of its
// person, written in the field's form.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/text/Cp1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vt::test {

// One line of a data file by hand: the type, then the fields at their 1-based positions, each 15
// wide and right-aligned unless its text is longer.
inline QString linea(QChar tipo, const std::vector<std::pair<int, QString>>& campos)
{
    QString s = QString(tipo) + QString(500, QLatin1Char(' '));
    for (const auto& [desde, texto] : campos) {
        const QString t = texto.size() >= 15 ? texto : texto.rightJustified(15);
        s.replace(desde - 1, t.size(), t);
    }
    return s;
}

// The position of the 15-wide field n (0 from position 17).
constexpr int p(int n) { return 17 + 15 * n; }

// How a field is written: text left-aligned, numbers and amounts right-aligned, a flag 0/1, a date
// DDMMYYYY (0 for none), an item (an account or code; -1, none, as 0).
enum class Escrito { Texto, Numero, Monto, Marca, Fecha, Item };

struct CampoArchivo {
    int desde, ancho;
    const char* columna; // of the row; "persona.<col>" of its person (by sRut); "" a 0 no column holds
    Escrito forma;
};

// The 15-wide field n (0 from position 17).
constexpr CampoArchivo c15(int n, const char* columna, Escrito forma) { return {p(n), 15, columna, forma}; }

struct LineaArchivo {
    char tipo;
    std::vector<CampoArchivo> campos;
};

// One book of a kind: its rows' table, the lines per row, the detail table with its link column
// and the lines per detail row.
struct LibroArchivo {
    const char* tipo;
    const char* tabla;
    std::vector<LineaArchivo> lineas;
    const char* detalle = nullptr;
    const char* enlace = nullptr;
    std::vector<LineaArchivo> lineasDetalle;
};

inline QString campoEscrito(const QVariant& v, Escrito forma, int ancho)
{
    const double n = v.toDouble();
    switch (forma) {
    case Escrito::Texto: return v.toString().left(ancho).leftJustified(ancho);
    case Escrito::Numero: return QString::number(std::llround(n)).rightJustified(ancho);
    case Escrito::Monto: {
        const bool entero = n == std::floor(n);
        return (entero ? QString::number(std::llround(n)) : vt::locale::formatFixed(n, 4)).rightJustified(ancho);
    }
    case Escrito::Marca: return QString(n != 0 ? QStringLiteral("1") : QStringLiteral("0")).rightJustified(ancho);
    case Escrito::Fecha: {
        const QDate d = v.toDate();
        return (v.isNull() || !d.isValid() ? QStringLiteral("0") : d.toString(QStringLiteral("ddMMyyyy")))
            .rightJustified(ancho);
    }
    case Escrito::Item: return QString::number(v.isNull() || n == -1 ? 0 : std::llround(n)).rightJustified(ancho);
    }
    return QString(ancho, QLatin1Char(' '));
}

// The books of the four kinds the books windows keep for the head office: remunerations,
// withholdings, national purchases and national sales.
inline const std::vector<LibroArchivo>& librosArchivo()
{
    using E = Escrito;
    static const std::vector<LibroArchivo> libros = {
        {"REM",
         "Remuneraciones",
         {{'0', {{2, 60, "persona.sNombre", E::Texto}, {62, 10, "sRut", E::Texto}}},
          {'1',
           {c15(0, "nlNumItemSuc", E::Numero),
            c15(1, "nMesWrk", E::Numero),
            c15(2, "ndTotalHaber", E::Monto),
            c15(3, "ndSueldoBase", E::Monto),
            c15(4, "ndHorasExtras", E::Monto),
            c15(5, "ndGratificacion", E::Monto),
            c15(6, "ndBonos", E::Monto),
            c15(7, "ndRegalias", E::Monto),
            c15(8, "ndOtrasRemTrib", E::Monto),
            c15(9, "ndColacion", E::Monto),
            c15(10, "ndMovilizacion", E::Monto),
            c15(11, "ndAsignacFam", E::Monto),
            c15(12, "ndOtrosIngNoRenta", E::Monto),
            c15(13, "ndTotalHaberTrib", E::Monto),
            c15(14, "ndTotalHaberNoTrib", E::Monto),
            c15(15, "ndImponiblePrev", E::Monto),
            c15(16, "ndCotizSalud", E::Monto),
            c15(17, "ndCotizPension", E::Monto),
            c15(18, "ndGratificacionZF", E::Monto),
            c15(19, "ndBaseImponible", E::Monto),
            c15(20, "ndImptoUnico", E::Monto),
            c15(21, "ndMayRetSolicitada", E::Monto),
            c15(22, "ndOtrosDescuentos", E::Monto),
            c15(23, "ndLiquido", E::Monto),
            c15(24, "ndCotizacAdicio", E::Monto),
            c15(25, "ndCotizacMutual", E::Monto),
            c15(26, "ndProTrabCesan", E::Monto),
            c15(27, "bAcogido", E::Marca),
            c15(28, "ndDepositoAPV", E::Monto),
            c15(29, "ndCotizacVol", E::Monto),
            c15(30, "ndSeguroDesPer", E::Monto),
            c15(31, "ndSeguroDesEmp", E::Monto)}},
          {'2', {{2, 15, "sCodDatoUsuario", E::Texto}}}},
         "Rem_Desc",
         "nlNumItemRemun",
         {{'5', {c15(0, "nlNumItemCodigo", E::Item), c15(1, "nlNumItem", E::Numero), c15(2, "ndMonto", E::Monto)}}}},
        {"RET",
         "Retenciones",
         {{'0',
           {{2, 60, "persona.sNombre", E::Texto},
            {62, 10, "sRut", E::Texto},
            {88, 60, "persona.sDireccion", E::Texto}}},
          {'1',
           {c15(0, "nlNumItemSuc", E::Numero), c15(1, "nMesWrk", E::Numero), c15(2, "nbTipo", E::Numero),
            c15(3, "nlNumDocTxt", E::Texto), c15(4, "dtFechaDoc", E::Fecha), c15(5, "ndBruto", E::Monto),
            c15(6, "ndImpto", E::Monto), c15(7, "ndCredito", E::Monto), c15(8, "ndNeto", E::Monto),
            c15(9, "ndIncremento", E::Monto), c15(10, "nlNumItemRefExp", E::Numero), c15(11, "ndTasa", E::Monto)}},
          {'2', {{2, 15, "sCodDatoUsuario", E::Texto}}}}},
        {"CNA",
         "FacturaCompras",
         {{'0', {{2, 60, "persona.sNombre", E::Texto}, {62, 10, "sRut", E::Texto}}},
          {'1',
           {c15(0, "nlNumItemSuc", E::Numero),
            c15(1, "nMesWrk", E::Numero),
            c15(2, "nbTipoCompra", E::Numero),
            c15(3, "nbTipoDoc", E::Numero),
            c15(4, "nlNumDocTxt", E::Texto),
            c15(5, "dtFechaDoc", E::Fecha),
            c15(6, "bNula", E::Marca),
            c15(7, "bDocE", E::Marca),
            c15(8, "ndNetoRealizable", E::Monto),
            c15(9, "ndNetoActFijo", E::Monto),
            c15(10, "ndNetoGastos", E::Monto),
            c15(11, "ndNetoOtros", E::Monto),
            c15(12, "ndExenRealizable", E::Monto),
            c15(13, "ndExenActFijo", E::Monto),
            c15(14, "ndExenGastos", E::Monto),
            c15(15, "ndExenOtros", E::Monto),
            c15(16, "ndIvaRealizable", E::Monto),
            c15(17, "ndIvaActFijo", E::Monto),
            c15(18, "ndIvaGastos", E::Monto),
            c15(19, "ndIvaOtros", E::Monto),
            c15(20, "ndIvaIrreRealizable", E::Monto),
            c15(21, "ndIvaIrreActFijo", E::Monto),
            c15(22, "ndIvaIrreGastos", E::Monto),
            c15(23, "ndIvaIrreOtros", E::Monto),
            c15(24, "ndIvaRetPar", E::Monto),
            c15(25, "ndIvaRetTot", E::Monto),
            c15(26, "bDocSuper", E::Marca),
            c15(27, "bINMUEBLE", E::Marca)}},
          {'2', {{2, 15, "sCodDatoUsuario", E::Texto}}}},
         "FacCompraDetalle",
         "nlNumItemFacCom",
         {{'5',
           {c15(0, "nlNumItemCta", E::Item), c15(1, "nbTipoMonto", E::Numero), c15(2, "nbTipoCta", E::Numero),
            c15(3, "ndMonto", E::Monto)}}}},
        {"VNA",
         "VentasFacturaNac",
         {{'0', {{2, 60, "persona.sNombre", E::Texto}, {62, 10, "sRut", E::Texto}}},
          {'1',
           {c15(0, "nMesWrk", E::Numero),
            c15(1, "nlNumItemSuc", E::Numero),
            c15(2, "nbActiv", E::Numero),
            c15(3, "nbTipoDoc", E::Numero),
            c15(4, "nlNumDocTxt", E::Texto),
            c15(5, "dtFechaDoc", E::Fecha),
            c15(6, "nlNumDoc", E::Numero),
            c15(7, "bNula", E::Marca),
            c15(8, "ndTotNeto", E::Monto),
            c15(9, "ndTotExento", E::Monto),
            c15(10, "ndIVA", E::Monto),
            c15(11, "ndTotOtrosImpto", E::Monto),
            c15(16, "ndImpto_c150", E::Monto),
            c15(17, "ndImpto_c146", E::Monto),
            c15(19, "ndBase_c526", E::Monto),
            c15(20, "ndImpto_c526", E::Monto),
            c15(21, "ndTotRecargo", E::Monto),
            c15(22, "ndBaseHarina", E::Monto),
            c15(23, "ndBaseCarne", E::Monto),
            c15(24, "nd12Harina", E::Monto),
            c15(25, "nd5Carne", E::Monto),
            c15(26, "ndRebaja65", E::Monto),
            c15(27, "ndIVAIrrecuperable", E::Monto),
            c15(28, "ndTotDocumen", E::Monto),
            c15(29, "", E::Numero),
            c15(30, "ndIVARetenido", E::Numero),
            c15(31, "bDocE", E::Marca)}},
          {'2', {{2, 15, "sCodDatoUsuario", E::Texto}}}},
         "DetFisNac",
         "nlNumItemDoc",
         {{'5',
           {c15(1, "nlNumItemCta", E::Item), c15(2, "nbTipoMonto", E::Numero), c15(3, "ndCantidad", E::Monto),
            c15(4, "ndPrecioUnitario", E::Monto), c15(5, "ndTotalMonto", E::Monto)}},
          {'6', {{2, 15, "sCodigo", E::Texto}}},
          {'7', {{2, 255, "sDescripcion", E::Texto}}}}},
    };
    return libros;
}

// Writes the lines of a row of a recordset.
inline QString lineaArchivo(const LineaArchivo& l, vt::db::Recordset& fila, vt::db::Database& db)
{
    QString s = QString(QLatin1Char(l.tipo)) + QString(511, QLatin1Char(' '));
    for (const CampoArchivo& c : l.campos) {
        const QString col = QString::fromLatin1(c.columna);
        QVariant v;
        if (col.isEmpty()) {
            v = 0;
        } else if (col.startsWith(QLatin1String("persona."))) {
            vt::db::Error err;
            v = db.scalar(QStringLiteral("SELECT ") + col.mid(8) + QStringLiteral(" FROM mPersonas WHERE sRut = ?"),
                          {fila.value("sRut")}, err);
        } else {
            v = fila.value(col);
        }
        s.replace(c.desde - 1, c.ancho, campoEscrito(v, c.forma, c.ancho));
    }
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// The files of a month of the head office of the books database at librosPath, into carpeta, named
// prefijo (18 characters) + "YYYY.MM.000001.<kind>.<version>.txt". Returns the file names.
inline QStringList escribeArchivosCliente(const QString& librosPath, int anio, int mes, const QString& prefijo,
                                          const QString& version, const QString& carpeta)
{
    EXPECT_EQ(prefijo.size(), 18);
    QDir().mkpath(carpeta);
    vt::db::Database db;
    vt::db::Error err;
    EXPECT_TRUE(db.open(librosPath, err)) << err.text.toStdString();
    QStringList nombres;
    for (const LibroArchivo& libro : librosArchivo()) {
        QStringList lineas;
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(libro.tabla)
                                       + QStringLiteral(" WHERE nMesWrk = ? AND nlNumItemSuc = 1 ORDER BY nlNumItem"),
                                   {mes}, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        for (; !rs.eof(); rs.moveNext()) {
            for (const LineaArchivo& l : libro.lineas)
                lineas << lineaArchivo(l, rs, db);
            if (!libro.detalle)
                continue;
            auto det = db.openRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(libro.detalle)
                                            + QStringLiteral(" WHERE ") + QString::fromLatin1(libro.enlace)
                                            + QStringLiteral(" = ? ORDER BY rowid"),
                                        {rs.value("nlNumItem")}, err);
            for (; !det.eof(); det.moveNext())
                for (const LineaArchivo& l : libro.lineasDetalle)
                    lineas << lineaArchivo(l, det, db);
        }
        const QString nombre = prefijo
                               + QStringLiteral("%1.%2.000001.%3.%4.txt")
                                     .arg(anio)
                                     .arg(mes, 2, 10, QLatin1Char('0'))
                                     .arg(QString::fromLatin1(libro.tipo), version);
        QFile f(carpeta + QLatin1Char('/') + nombre);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vt::text::toCp1252(lineas.isEmpty() ? QString() : lineas.join(QStringLiteral("\r\n")) + "\r\n"));
        nombres << nombre;
    }
    return nombres;
}

} // namespace vt::test
