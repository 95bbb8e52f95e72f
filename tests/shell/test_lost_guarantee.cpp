// A copy that lost its guarantee to write while the office works in it: the loss is told once, in
// its own words, whatever the windows still try to save until the program ends.
#include "apps/modules/Modules.h"
#include "platform/fs/SharedFolder.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"
#include "tests/support/Wait.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(LostGuarantee, IsToldOnceThroughAnEntryTheWindowsCloseAndTheEnd)
{
    vt::test::ShellInstall install;
    vt::app::registerModules();
    QStringList abiertas;
    int aceptados = 0;
    install.messages().onModal([&](QDialog& d) {
        abiertas << d.objectName();
        if (d.objectName() == QLatin1String("LibCom")) {
            vt::test::addFromBookWindow(d, std::vector<vt::test::PurchaseInvoice>{{"2001", "111111111", "Uno", 0}});
        } else if (auto* c = qobject_cast<LibComDet*>(&d)) {
            // A document typed and accepted: its save is refused.
            vt::test::showAsRun(d);
            c->TnoNumDoc->setText(QStringLiteral("2001"));
            c->TrtRutProv->setValue(QStringLiteral("111111111"));
            c->tglRazSoc->setText(QStringLiteral("Proveedor Uno"));
            QTest::mouseClick(c->cmdOK, Qt::LeftButton);
            ++aceptados;
            c->close();
        } else {
            install.play(d);
        }
    });
    install.onTaxpayers = [](frmContrib& w) { vt::test::ShellInstall::choose(w, 9, 2021); };

    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    install.messages().clear();

    // Its own presence file taken away, as a person at another workstation may: the next check loses it.
    const QString par = install.path(QStringLiteral("PAR"));
    const QStringList own = QDir(par).entryList({QStringLiteral("*.presencia")}, QDir::Files);
    ASSERT_EQ(own.size(), 1);
    ASSERT_TRUE(QFile::remove(par + QLatin1Char('/') + own.first()));
    ASSERT_TRUE(vt::test::waitUntil([] { return vt::fs::writesAreRefused(); }, 5000));
    const QString loss = vt::fs::writesRefused();

    main.command(QStringLiteral("menCom"))->trigger();
    ASSERT_TRUE(abiertas.contains(QStringLiteral("LibCom")));
    EXPECT_EQ(aceptados, 1);
    main.Unload();
    QTest::qWait(50); // the loss's own box, queued from the heartbeat's thread

    EXPECT_EQ(install.messages().boxTexts(), QStringList{loss})
        << install.messages().boxTexts().join("\n--\n").toStdString();
    vt::fs::resetWriteRefusal();
}

} // namespace
