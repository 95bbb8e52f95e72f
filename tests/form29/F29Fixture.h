#pragma once
// A taxpayer with its Form 29 files in a temporary installation, for the Form 29 tests.

#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dbf/Dbf.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

namespace vt::test {

inline const QString kRutF29 = QStringLiteral("12345678");

struct F29Taxpayer : TempInstall {
    F29Taxpayer()
    {
        gCarpetaRut = kRutF29;
        taxpayerFolder(kRutF29);
    }
    ~F29Taxpayer()
    {
        gRsF29.close();
        if (gGestorBDF29)
            gGestorBDF29->closeAll();
        if (gGestorBDPPM)
            gGestorBDPPM->closeAll();
        vt::dbf::engine().closeAll();
    }
    // The taxpayer folder with a trailing "/".
    QString folder() const { return path(QStringLiteral("RUTS/") + kRutF29 + QStringLiteral("/")); }

    // Sets the working period, copies the templates and runs the Form 29 part of the opening.
    void openPeriod(int month, int year)
    {
        gMesTrabajo = static_cast<int16_t>(month);
        gAnoTrabajo = static_cast<int16_t>(year);
        ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(year));
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
    }

    // Runs a statement on the open Form 29 database; fails the test on error.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::f29Database().execute(sql, params, err))
            << sql.toStdString() << ": " << err.text.toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        QVariant v = vt::f29::f29Database().scalar(sql, params, err);
        EXPECT_TRUE(err.ok()) << sql.toStdString() << ": " << err.text.toStdString();
        return v;
    }
};

} // namespace vt::test
