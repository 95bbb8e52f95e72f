#pragma once
// The library's test window: on loading it reads user 1 and shows the user's name in a box. No program of
// ours opens it; an outside program uses it to see that the library reaches the installation's
// administration database. Its rules are in libraries/Mirenda/Usuario.h.

#include "libraries/Mirenda/MirendaGlobal.h"

#include <QWidget>

namespace Mirenda {

class MIRENDA_EXPORT TEST : public QWidget {
    Q_OBJECT
public:
    explicit TEST(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool cargada_ = false;
};

} // namespace Mirenda
