#pragma once
// An installation laid out as the installer does (one user, the sample taxpayer, every template),
// scripted processes, and a player for the modal windows of the start-up: the splash closes at
// once, the login and the taxpayer window do what the test says.

#include "admin/MonthRegistry.h"
#include "platform/msg/ScriptedMessages.h"
#include "platform/process/ScriptedProcess.h"
#include "session/F29State.h"
#include "session/UserSession.h"
#include "shell/Installation.h"
#include "shell/SampleTaxpayer.h"
#include "shell/ShellState.h"
#include "shell/ui/SetupWizard.h"
#include "shell/ui/frmContrib.h"
#include "shell/ui/frmEmpresas.h"
#include "shell/ui/frmPresenta.h"
#include "shell/ui/frmUsuario.h"
#include "tests/support/admin/AdminFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vt::test {

inline const QString kSampleRut = QString::fromLatin1(vt::shell::kSampleRutNumber);

class ShellInstall : public AdminInstall {
public:
    explicit ShellInstall(const QString& rootName = QStringLiteral("BV")) : AdminInstall(QString(), rootName)
    {
        vt::shell::resetState();
        report = vt::shell::layOutInstallation(root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
        // The parameter update of every start asks 127.0.0.1, where nothing listens on this port:
        // no test reaches the internet, and the start shows the update's error message.
        setConfig(QStringLiteral("WSPARAMETROS"), QStringLiteral("HOST"), QStringLiteral("127.0.0.1:9"));
        messages().onModal([this](QDialog& d) { play(d); });
    }
    ~ShellInstall() { vt::shell::resetState(); }

    vt::shell::InstallReport report;
    vt::proc::ScopedScriptedProcesses processes;

    // What the login window and the taxpayer window do; the defaults accept the first row in
    // December 2021.
    std::function<void(frmUsuario&)> onLogin = [](frmUsuario& w) { w.cmdCerrar_Click(); };
    std::function<void(frmContrib&)> onTaxpayers = [](frmContrib& w) { choose(w, 12, 2021); };
    int taxpayerWindows = 0;

    // Picks month and year in the taxpayer window and accepts the selected row.
    static void choose(frmContrib& w, int mes, int anio)
    {
        w.findChild<QComboBox*>(QStringLiteral("Meses"))->setCurrentIndex(mes - 1);
        auto* a = w.findChild<QComboBox*>(QStringLiteral("Anio"));
        a->setCurrentIndex(a->findText(QString::number(anio)));
        w.Ok_Click();
    }
    // The taxpayer window's choice of the listed taxpayer named nombre, for a month of 2021.
    static void pick(frmContrib& w, const QString& nombre, int mes)
    {
        auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().contains(nombre))
                lista->setCurrentRow(i);
        choose(w, mes, 2021);
    }
    // A second taxpayer, "PANADERIA BETA" (RUT 77000000) with 2021 laid out.
    struct SecondTaxpayer {
        int32_t id = 0;
        QString registro; // its month registry
    };
    SecondTaxpayer addSecondTaxpayer()
    {
        const QString rut = QStringLiteral("77000000");
        const int32_t id = vt::shell::createSampleTaxpayer(rut, programProductId());
        EXPECT_GT(id, 0);
        QString error;
        EXPECT_TRUE(vt::shell::completeSampleTaxpayer(rut, error)) << error.toStdString();
        exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_NOMCORTO = 'PANADERIA BETA' WHERE ID_CONTRIB = ?"), {id});
        const QString registro = taxpayerFolder(rut) + QStringLiteral("/MSATB03.DBF");
        EXPECT_TRUE(vt::admin::layOutMonthRegistry(registro, {2021}));
        return {id, registro};
    }
    static void login(frmUsuario& w, const QString& usuario, const QString& clave)
    {
        w.findChild<QLineEdit*>(QStringLiteral("txtUsuario"))->setText(usuario);
        w.findChild<QLineEdit*>(QStringLiteral("txtClave"))->setText(clave);
        w.cmdAceptar_Click();
    }

    // Every start ends with the parameter update, which fails here: true when its message is the
    // only box the start showed. The boxes are cleared.
    bool startShowedOnlyTheUpdate()
    {
        const bool solo = messages().boxTexts()
                          == QStringList{QStringLiteral("Ha ocurrido un error al intertar actualizar los parámetros en "
                                                        "línea.")};
        messages().clear();
        return solo;
    }

    QString taxpayerFile(const QString& name) const
    {
        return path(QStringLiteral("RUTS/") + kSampleRut + QLatin1Char('/') + name);
    }

    // Plays the windows of a year laid out for the first time, its taxpayer's data as they stand:
    // the data accepted and the set-up assistant taken to its summary and finished. False for any
    // other window.
    static bool layOutYear(QDialog& d)
    {
        if (auto* e = qobject_cast<frmEmpresas*>(&d)) {
            e->cmdAceptar_Click();
            e->cmdCancelar_Click();
        } else if (auto* w = qobject_cast<frmWizard*>(&d)) {
            w->cmdNav_Click(4); // to the summary
            w->cmdNav_Click(4); // and the year is laid out
        } else {
            return false;
        }
        return true;
    }

    // Plays the start-up's modal windows (splash, login, taxpayer choice).
    void play(QDialog& d)
    {
        if (auto* s = qobject_cast<frmPresenta*>(&d))
            s->tmrPresenta_Timer();
        else if (auto* u = qobject_cast<frmUsuario*>(&d))
            onLogin(*u);
        else if (auto* c = qobject_cast<frmContrib*>(&d)) {
            ++taxpayerWindows;
            onTaxpayers(*c);
        }
    }
};

// The boxes that tell of a failure: an error icon, or the text of an error, of a refused step or of
// a check that stopped the recalculation.
inline QStringList errorsShown(const vt::msg::ScriptedMessages& m)
{
    QStringList errores;
    for (const auto& c : m.calls())
        if (c.kind == vt::msg::ScriptedMessages::Call::MessageBox
            && (c.box.icon == vt::msg::Icon::Critical || c.box.text.contains(QLatin1String("Error"))
                || c.box.text.contains(QLatin1String("No se pu"))
                || c.box.text.contains(QLatin1String("debe ser mayor"))))
            errores << c.box.text;
    return errores;
}

// Types a text into the window's line edit of that name.
inline void typeText(QWidget& w, const char* name, const QString& text)
{
    auto* e = w.findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_TRUE(e) << name;
    e->setText(text);
}

// Chooses the entry of the window's list of that name whose text is `text` (or, with
// Qt::MatchContains, the first that contains it), as the user does.
inline void pickText(QWidget& w, const char* name, const QString& text, Qt::MatchFlags como = Qt::MatchExactly)
{
    auto* c = w.findChild<QComboBox*>(QLatin1String(name));
    ASSERT_TRUE(c) << name;
    const int i = c->findText(text, como);
    ASSERT_GE(i, 0) << name << " " << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}
inline void pickContaining(QWidget& w, const char* name, const QString& text)
{
    pickText(w, name, text, Qt::MatchContains);
}

// The three ways out of the taxpayer window an office user has: its "Cerrar", Escape and the
// window's close box.
enum class LeaveBy { Cerrar, Escape, CloseBox };
inline constexpr LeaveBy kLeaves[] = {LeaveBy::Cerrar, LeaveBy::Escape, LeaveBy::CloseBox};
inline const char* leaveName(LeaveBy how)
{
    switch (how) {
    case LeaveBy::Cerrar: return "Cerrar";
    case LeaveBy::Escape: return "Escape";
    case LeaveBy::CloseBox: return "close box";
    }
    return "";
}
inline void leave(frmContrib& w, LeaveBy how)
{
    switch (how) {
    case LeaveBy::Cerrar: w.cancel_click(); return;
    case LeaveBy::Escape:
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        return;
    case LeaveBy::CloseBox:
        w.show();
        w.close();
        return;
    }
}

} // namespace vt::test
