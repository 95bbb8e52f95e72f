// The help topics of a product and year, rows of the installation's PAR/Help.mdb whose pages lie in
// HELP/<product><year>/: the topic, the list of topics found by key or by title, and where the help
// database and folder are.

#include "libraries/Pellion/Ayuda.h"

#include "admin/AdminDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"

#include <QFile>

namespace Pellion {

namespace {

// A query of the help database; its failure is shown with the database's text.
bool abre(vt::db::Database& db)
{
    vt::db::Error err;
    const QString ruta = vt::fs::nativePath(vt::admin::dataSourceOf(CadenaConexionAyuda()));
    if (db.open(ruta, err))
        return true;
    vt::msg::MsgBox(err.text);
    return false;
}

QString sinDobles(QString texto)
{
    while (texto.contains(QStringLiteral("\\\\")))
        texto.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return texto;
}

} // namespace

QString Tema::Link() const { return Ancla.trimmed().isEmpty() ? URL : URL + QLatin1Char('#') + Ancla; }

void Tema::Traer()
{
    if (ID == 0)
        return;
    vt::db::Database db;
    if (!abre(db))
        return;
    vt::db::Error err;
    auto rs = db.openRecordset(QStringLiteral("SELECT URL, MARCA, [DESC] FROM help WHERE ID = ?"), {ID}, err);
    if (!err.ok()) {
        vt::msg::MsgBox(err.text);
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        URL = rs.value(0).toString();
        Ancla = rs.value(1).toString();
        Titulo = rs.value(2).toString();
    }
}

void ListaTema::trae(const QString& condicion, const QString& valor)
{
    vt::db::Database db;
    if (!abre(db))
        return;
    vt::db::Error err;
    auto rs = db.openRecordset(QStringLiteral("SELECT ID, URL, MARCA, [DESC] FROM help WHERE ") + condicion
                                   + QStringLiteral(" AND PROD = ? AND ANIO = ?"),
                               {valor, Producto, Anio}, err);
    if (!err.ok()) {
        vt::msg::MsgBox(err.text);
        return;
    }
    Clear();
    for (; !rs.eof(); rs.moveNext())
        Add(rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString(),
            static_cast<int16_t>(rs.value(0).toInt()), rs.value(0).toString());
}

void ListaTema::TraerKey() { trae(QStringLiteral("[Key] LIKE ?"), Key); }

void ListaTema::TraerDesc(const QString& texto)
{
    trae(QStringLiteral("[DESC] LIKE ?"), QLatin1Char('%') + texto + QLatin1Char('%'));
}

std::shared_ptr<Tema> ListaTema::Add(const QString& url, const QString& ancla, const QString& titulo, int16_t id,
                                     const QString& sKey)
{
    auto tema = NuevoTema();
    tema->URL = url;
    tema->Ancla = ancla;
    tema->Titulo = titulo;
    tema->ID = id;
    if (sKey.isEmpty() || !Item(sKey))
        temas_.emplace_back(sKey, tema);
    return tema;
}

std::shared_ptr<Tema> ListaTema::Item(int indice) const
{
    return indice >= 1 && indice <= Count() ? temas_[size_t(indice - 1)].second : nullptr;
}

std::shared_ptr<Tema> ListaTema::Item(const QString& clave) const
{
    for (const auto& [k, t] : temas_)
        if (!clave.isEmpty() && k == clave)
            return t;
    return nullptr;
}

void ListaTema::Remove(int indice)
{
    if (indice >= 1 && indice <= Count())
        temas_.erase(temas_.begin() + (indice - 1));
}

void ListaTema::Remove(const QString& clave)
{
    std::erase_if(temas_, [&clave](const auto& p) { return !clave.isEmpty() && p.first == clave; });
}

void ListaTema::Clear() { temas_.clear(); }

std::shared_ptr<Tema> ListaTema::NuevoTema() { return std::shared_ptr<Tema>(new Tema()); }

ListaTema& listaTemaGlobal()
{
    static ListaTema lista;
    return lista;
}

QString CadenaConexionAyuda()
{
    return sinDobles(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                     + vt::admin::installationRootValue() + QStringLiteral("\\PAR\\Help.mdb;Jet OLEDB:Database ;"));
}

QString CarpetaAyuda() { return sinDobles(vt::admin::installationRootValue() + QStringLiteral("\\HELP\\")); }

bool creaBaseAyuda(const QString& path)
{
    vt::db::Error err;
    if (!QFile::exists(path) && !vt::db::Database::createFile(path, err))
        return false;
    vt::db::Database db;
    if (!db.open(path, err))
        return false;
    if (db.tableExists(QStringLiteral("help")))
        return true;
    return db.execute(QStringLiteral("CREATE TABLE help (ID SHORT, URL TEXT(255), MARCA TEXT(100), [DESC] TEXT(255), "
                                     "[Key] TEXT(100), PROD TEXT(10), ANIO TEXT(4))"),
                      err);
}

} // namespace Pellion
