#pragma once

#include "settings/widgets/base_global.h"

class QCheckBox;
class QTabWidget;

namespace cardo {

class VelaNumero;

// The attendance settings: week, rounding tables, IMSS exemption, vacations, overtime and holiday
// treatment, authorisation reasons and proximity cards. Checks the card prefix against the code
// length and the vacation lead before saving.
class GlobalAsistencia final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalAsistencia(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

    void okClick() override;

protected:
    void formShow() override;

private:
    void alCambiarFestivos();
    void alCambiarExtras();
    void alCambiarCaptura();

    QTabWidget *m_paginas;
    QCheckBox *m_festivosTrabajados; // 75
    QCheckBox *m_festivos;           // 207
    QCheckBox *m_horasExtras;        // 74
    QCheckBox *m_sabados;            // 240
    QCheckBox *m_descansos;          // 241
    QCheckBox *m_permitirCaptura;    // 243
    QCheckBox *m_capturaObligatoria; // 244
    VelaNumero *m_longitudCodigo;    // 183
    QWidget *m_prefijo;              // 184
    VelaNumero *m_anticipacion;      // 210
};

} // namespace cardo
