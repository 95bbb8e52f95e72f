#pragma once
// A temporary installation with the import assistant's stores laid out and its host holding the
// permanent aliases; a taxpayer folder with its hand-over database; a scripted import-file object
// that writes the record and error tables a test gives it.

#include "import_assistant/Aplicacion.h"
#include "import_assistant/Engine.h"
#include "import_assistant/Stores.h"
#include "platform/db/Database.h"
#include "platform/fs/Files.h"
#include "tests/support/TempInstall.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vt::test {

inline constexpr const char* kRutContr = "123456785";

class AssistantInstall : public TempInstall {
public:
    AssistantInstall()
    {
        const vt::ia::StoresReport r = vt::ia::layOutImportStores(root());
        if (!r.ok)
            ADD_FAILURE() << r.error.toStdString();
        app = std::make_unique<Aplicacion>(programFolder());
        app->InitBDPermanente();
        QDir().mkpath(programFolder());
    }
    ~AssistantInstall() { app.reset(); }

    // RUTS/<first eight> with its IMPNOL21.MDB copied from NEW.
    QString handOverDb(const QString& rut = QString::fromLatin1(kRutContr))
    {
        const QString folder = taxpayerFolder(rut.left(8));
        const QString db = folder + QStringLiteral("/IMPNOL21.MDB");
        if (!QFile::exists(db))
            vt::fs::copyFile(path(QStringLiteral("NEW/IMPNOL21.MDB")), db, false);
        return db;
    }

    // A second connection of the test's own to a store, for arranging and checking rows.
    static QVariant scalar(const QString& file, const QString& sql, const QVariantList& params = {})
    {
        vt::db::Database db;
        vt::db::Error err;
        if (!db.open(file, err)) {
            ADD_FAILURE() << err.text.toStdString();
            return {};
        }
        const QVariant v = db.scalar(sql, params, err);
        if (!err.ok())
            ADD_FAILURE() << err.text.toStdString();
        return v;
    }

    QString templatesDb() const { return path(QStringLiteral("PAR/TolmarVIRUD21.MDB")); }

    std::unique_ptr<Aplicacion> app;
};

// The parsing engine as a test plays it: the rows given become the record table of the
// canonical database open under "ICN", and the counts go through the callback.
class ScriptedImport : public ImpArchivo {
public:
    QStringList columns;               // data columns after lRegNum, cRegState, nErrType
    std::vector<QVariantList> records; // one list per record: cRegState, nErrType, then the data columns
    int32_t bad = 0;
    bool cancel = false; // plays a stop pressed during the import
    // Runs while the engine works, before its progress notice lets window events through.
    std::function<void()> duranteImportacion;

    QString table;
    void setPlantilla(const Plantilla& p) override { plantilla = p; }
    void setAplicacion(Aplicacion& a) override { app = &a; }
    void setCallBack(WzCallBack& c) override { callBack = &c; }
    void setArchivo(const QString& p) override { archivo = p; }
    bool Importar() override
    {
        ++imports;
        vt::db::Database& db = app->db(QStringLiteral("ICN"));
        const QString base = QFileInfo(db.path()).completeBaseName();
        table = base + QStringLiteral("_R1");
        vt::db::Error err;
        QStringList defs{QStringLiteral("lRegNum LONG"), QStringLiteral("cRegState TEXT(1)"),
                         QStringLiteral("nErrType LONG")};
        for (const QString& c : columns)
            defs << c
                        + (c.startsWith(QLatin1Char('d')) && c != QLatin1String("dFechaDoc")
                               ? QStringLiteral(" DOUBLE")
                               : QStringLiteral(" TEXT(40)"));
        db.execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(table, defs.join(QStringLiteral(", "))), err);
        db.execute(QStringLiteral("CREATE TABLE [%1_ERR] (lRegID LONG, lRegNum LONG, cNomCampo TEXT(40), "
                                  "cData TEXT(255), nErrType LONG)")
                       .arg(base),
                   err);
        callBack->Inicio();
        int n = 0;
        for (const QVariantList& r : records) {
            QVariantList values{++n};
            values << r;
            QStringList marks;
            for (int i = 0; i < values.size(); ++i)
                marks << QStringLiteral("?");
            db.execute(QStringLiteral("INSERT INTO [%1] VALUES (%2)").arg(table, marks.join(QStringLiteral(", "))),
                       values, err);
            if (!err.ok())
                ADD_FAILURE() << err.text.toStdString();
        }
        callBack->lRegMalos = bad;
        callBack->lRegBuenos = static_cast<int32_t>(records.size()) - bad;
        if (duranteImportacion)
            duranteImportacion();
        callBack->Avance();
        if (cancel)
            callBack->bCancelar = true;
        callBack->Termino();
        return true;
    }
    QStringList tablas() const override { return {table}; }

    Plantilla plantilla;
    Aplicacion* app = nullptr;
    WzCallBack* callBack = nullptr;
    QString archivo;
    int imports = 0;
};

} // namespace vt::test
