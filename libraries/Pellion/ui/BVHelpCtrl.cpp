// The help-topic control a host places on a window: the topics of a key listed, a search by title, and a
// click that opens the topic's page.

#include "libraries/Pellion/ui/BVHelpCtrl.h"

#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace Pellion {

BVHelpCtrl::BVHelpCtrl(QWidget* parent) : QWidget(parent), temas_(std::make_shared<ListaTema>())
{
    setObjectName(QStringLiteral("BVHelpCtrl"));
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(new QLabel(QStringLiteral("Ingrese Línea a Buscar"), this), 0, 0, 1, 2);
    txtKey_ = new QLineEdit(this);
    txtKey_->setObjectName(QStringLiteral("TxtKey"));
    command1_ = new QPushButton(QStringLiteral("Buscar"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    rejilla->addWidget(txtKey_, 1, 0);
    rejilla->addWidget(command1_, 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Seleccione el Tema de Ayuda:"), this), 2, 0, 1, 2);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    rejilla->addWidget(list1_, 3, 0, 1, 2);
    connect(command1_, &QPushButton::clicked, this, &BVHelpCtrl::CargaTemasDesc);
    connect(list1_, &QListWidget::itemClicked, this, [this] {
        const QList<QListWidgetItem*> elegidas = list1_->selectedItems();
        int fila = -1;
        for (QListWidgetItem* i : elegidas)
            if (fila < 0 || list1_->row(i) < fila)
                fila = list1_->row(i);
        if (fila >= 0)
            abreEntrada(fila);
    });
}

void BVHelpCtrl::CargaTemasKey()
{
    temas_->TraerKey();
    if (temas_->Count() > 0)
        LlenarLista();
}

void BVHelpCtrl::CargaTemasDesc()
{
    temas_->TraerDesc(txtKey_->text());
    if (temas_->Count() > 0)
        LlenarLista();
}

void BVHelpCtrl::LlenarLista()
{
    list1_->clear();
    for (int i = 1; i <= temas_->Count(); ++i) {
        auto* entrada = new QListWidgetItem(temas_->Item(i)->Titulo, list1_);
        entrada->setData(Qt::UserRole, temas_->Item(i)->ID);
    }
}

void BVHelpCtrl::EjecutaUno()
{
    if (list1_->count() == 1)
        abreEntrada(0);
}

void BVHelpCtrl::abreEntrada(int fila)
{
    auto tema = ListaTema::NuevoTema();
    tema->ID = static_cast<int16_t>(list1_->item(fila)->data(Qt::UserRole).toInt());
    tema->Traer();
    // A page named by address or full path opens as it stands; a file name lies in the topic
    // folder of the product and year.
    const bool completo = tema->URL.contains(QLatin1String("://")) || tema->URL.startsWith(QLatin1Char('/'));
    const QString pagina =
        completo ? tema->URL
                 : vt::fs::nativePath(CarpetaAyuda() + temas_->Producto + temas_->Anio + QLatin1Char('\\') + tema->URL);
    // A page that cannot be opened is said, not left without an answer.
    if (!vt::proc::openDocument(pagina))
        vt::msg::MsgBox(QStringLiteral("No se pudo abrir la página de ayuda ") + pagina, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
}

} // namespace Pellion
