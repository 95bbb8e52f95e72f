#pragma once
// ParamControl: the control on which a host keeps the monthly economic parameters (IPC points, UF,
// UTM), sees the update factors, the IPC variation table and the year's income-tax brackets. It
// is the older edition of the program's parameter control: its sixth tab is "OTROS", it has no
// special bracket table, no year constants and no UTA in its saving, and it works with the
// Mirenda and Tavisk editions of the administration classes.
//
// The host sets the properties and calls ActivarControl once; the control stores what the user
// typed when a tab is left and when it ends.

#include "libraries/Pellion/PellionGlobal.h"

#include <QWidget>

#include <cstdint>

class ParamControl2018;

namespace Pellion {

class PELLION_EXPORT ParamControl : public QWidget {
    Q_OBJECT
public:
    explicit ParamControl(QWidget* parent = nullptr);
    ~ParamControl() override;

    // The product code of the host (5 turns on the activity period), the taxpayer and product of
    // the activity-period settings, and the activity's first and last month (1 to 12).
    int16_t Codigo_Producto() const;
    void setCodigo_Producto(int16_t valor);
    int16_t ID_Contribuyente() const;
    void setID_Contribuyente(int16_t valor);
    int16_t ID_Producto() const;
    void setID_Producto(int16_t valor);
    int16_t MesINI_Act() const;
    void setMesINI_Act(int16_t valor);
    int16_t MesFIN_Act() const;
    void setMesFIN_Act(int16_t valor);

    void ActivarControl();

private:
    ParamControl2018* control_;
};

} // namespace Pellion
