#pragma once
// The print layout window of the pre-printed Form 29 pages (1 front, 2 back): the page's stored layout (the
// taxpayer's, else the general one, else the initial positions) in the layout preview, buttons that reload
// each of them, and on closing after a print the question of how to store the layout. Its rules are in
// printing/form29/FormLayouts.h.

#include <QDialog>
#include <cstdint>

class PreviewCFG;
class QGroupBox;
class QLabel;
class QPushButton;

class CFGPRT : public QDialog {
    Q_OBJECT
public:
    explicit CFGPRT(QWidget* parent = nullptr);
    ~CFGPRT() override;

    int16_t Pagina = 1;
    QGroupBox* Frame1;
    QLabel* Label1;
    QPushButton *CmdPersonal, *CmdGeneral, *CmdInicial, *CmdCerrar;
    PreviewCFG* CFG1;

    void Carga_Cfgprt(int16_t pagina);
    // Stores the shown layout: 1 the taxpayer's own, 2 general, 3 general replacing the personal
    // ones. A failure is reported and keeps the stored layouts.
    void GrabarDatREP(int16_t tipo);
    // The window open now, for the save-layout dialog; nullptr when none.
    static CFGPRT* current();

protected:
    void done(int r) override;

private:
    void cargaGuardada(bool personal);
    void CmdInicial_Click();
    void cargaInicial();
    bool recarga();
    QString plantilla() const;
    void imprime();
};
