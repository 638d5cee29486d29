#pragma once

#include "foundation/widgets/msg_dlg_types.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace cardo {

// The close warning of the edit dialogs: "Advertencia", the pending-data text, the question and
// three buttons: save and leave (1), leave without saving (5), stay (2). The focus starts on the
// save button, so Enter saves. Two wordings exist: the current one and the older capitalised one.
class CerrarEdicion final : public QDialog
{
    Q_OBJECT
public:
    enum class Estilo { Actual, Anterior };

    explicit CerrarEdicion(Estilo estilo, QWidget *parent = nullptr);

    QLabel *mensaje() const { return m_mensaje; }
    QLabel *pregunta() const { return m_pregunta; }
    QPushButton *guardar() const { return m_guardar; }
    QPushButton *salirSinGuardar() const { return m_salirSinGuardar; }
    QPushButton *noSalir() const { return m_noSalir; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_mensaje;
    QLabel *m_pregunta;
    QPushButton *m_guardar;
    QPushButton *m_salirSinGuardar;
    QPushButton *m_noSalir;
};

// Shows the warning (created on first use and kept for the run) and gives its modal result: 1 save
// and leave, 5 leave without saving, anything else stay.
ModalResult preguntaCerrarEdicionDevEx();
// The same with the older wording.
ModalResult preguntaCerrarEdicion();

} // namespace cardo
