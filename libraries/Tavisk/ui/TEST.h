#pragma once
// The library's test window: on loading it reads parameter 1 and shows its year in a box. No program of
// ours opens it; an outside program uses it to see that the library reaches the installation's
// administration database. Its rules are in libraries/Tavisk/Parametro.h.

#include "libraries/Tavisk/TaviskGlobal.h"

#include <QWidget>

namespace Tavisk {

class TAVISK_EXPORT TEST : public QWidget {
    Q_OBJECT
public:
    explicit TEST(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool cargada_ = false;
};

} // namespace Tavisk
