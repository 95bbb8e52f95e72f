#pragma once
// The help-topic control a host places on a window: the topics of a key listed, a search by
// title, and a click that opens the topic's page.

#include "libraries/Pellion/Ayuda.h"

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace Pellion {

class PELLION_EXPORT BVHelpCtrl : public QWidget {
    Q_OBJECT
public:
    explicit BVHelpCtrl(QWidget* parent = nullptr);

    ListaTema& Temas() { return *temas_; }
    void setTemas(std::shared_ptr<ListaTema> temas) { temas_ = std::move(temas); }
    intptr_t hwnd = 0;
    QString Link;
    void LinkExecute(const QString&) {}

    void CargaTemasKey();
    void CargaTemasDesc();
    void LlenarLista();
    // Opens the topic when the list holds exactly one.
    void EjecutaUno();

private:
    void abreEntrada(int fila);
    std::shared_ptr<ListaTema> temas_;
    QLineEdit* txtKey_;
    QPushButton* command1_;
    QListWidget* list1_;
};

} // namespace Pellion
