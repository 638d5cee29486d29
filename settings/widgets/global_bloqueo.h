#pragma once

#include "settings/widgets/base_global.h"
#include "settings/widgets/edit_fecha_limite.h"

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace cardo {

class VelaKeyCombo;
class VelaTextBox;

// How attendance changes are locked: by a limit date (with the payroll status and type that
// govern it) or by the status of the payroll. The status setting is carried by the combo of the
// chosen lock only; the limit date itself is edited in its own dialog.
class GlobalBloqueo final : public BaseGlobal
{
    Q_OBJECT
public:
    static constexpr int kGlobalStatusLimite = 132;

    GlobalBloqueo(DmBaseGlobal &global, TieneDerecho tieneDerecho, EditFechaLimite::Fuentes fuentes,
                  QWidget *parent = nullptr);

    // Run after the limit date changed (the main window shows the new date).
    void setAlCambiarFechaLimite(std::function<void()> alCambiar) { m_alCambiarFecha = std::move(alCambiar); }

    void bloqueoPorFecha(bool b);
    void bloqueoPorStatus(bool b);
    void refrescaFechaLimite();
    void editarFecha();

protected:
    void formShow() override;

private:
    EditFechaLimite::Fuentes m_fuentes;
    std::function<void()> m_alCambiarFecha;
    QRadioButton *m_rbFecha;
    QRadioButton *m_rbStatus;
    VelaKeyCombo *m_statusLimite;
    VelaKeyCombo *m_tipoNomina;
    VelaKeyCombo *m_statusLimite2;
    VelaTextBox *m_fechaLimite;
    QPushButton *m_editarFecha;
    QLabel *m_etiquetaStatus;
    QLabel *m_etiquetaTipo;
    QLabel *m_etiquetaFecha;
    QLabel *m_etiquetaStatus2;
};

} // namespace cardo
