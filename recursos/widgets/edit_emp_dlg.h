#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>
#include <QStringList>

namespace cardo {

class DmRecursos;
class GrupoRadios;

// The operations of both kardex choices, in their order.
QStringList operacionesKardex();

// The two operations of the kardex choice: correct the last movement or record a new one.
enum class OperacionKardex { CorregirError = 0, MovimientoNuevo = 1 };

// The area and salary choice: correct the last movement or record a new one. Its caption is the
// caller's; it remembers the last operation between uses.
class EditEmpDlg final : public VelaDlgModal
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11131;

    explicit EditEmpDlg(DmRecursos &dm, QWidget *parent = nullptr);

    GrupoRadios *operacion() const { return m_operacion; }
    OperacionKardex operacionElegida() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    GrupoRadios *m_operacion;
};

// The rest of the kardex choice after the dialog closed with OK: a new movement of the type (the
// re-hire for a hire), or the correction of the latest movement of the type or of the hire, whose
// dialog opens on the page tabKardex; "No hay Registro de Alta" when there is none.
void aplicaEleccionKardex(DmRecursos &dm, OperacionKardex operacion, const QString &tipo, int tabKardex);

} // namespace cardo
