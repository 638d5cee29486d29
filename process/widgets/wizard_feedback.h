#pragma once

#include "process/process_info.h"
#include "ui/core/vela_dlg_modal.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace cardo {

// The dialog that sums up a finished process run: how it ended, what it handled, how long it
// took and how fast, the messages the client adds for it, and a button that asks for the
// process log. A run that failed with an exception is shown as an error box instead.
class WizardFeedback : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit WizardFeedback(QWidget *parent = nullptr);

    ProcessInfo &processData() { return m_processData; }
    bool ocultarForma() const { return m_ocultarForma; }
    void setOcultarForma(bool value) { m_ocultarForma = value; }
    bool verBitacora() const { return m_verBitacora; }
    void setVerBitacora(bool value) { m_verBitacora = value; }

    bool processOK() const { return m_processData.status() == ProcessStatus::epsOK; }
    // The file the run wrote: with one, the button "  &Abrir ubicación" opens its folder (or says
    // the file is gone), and the dialog stays.
    void setArchivoGenerado(const QString &archivo);
    QPushButton *abreUbicacion() const { return m_abreUbicacion; }
    void setMensajes(const QString &texto);
    // Shows the run (always when it did not end OK, otherwise only with lMostrar); returns the
    // folio when the user asked for the log, else 0.
    int showProcessInfo(bool lMostrar);
    // Fills the controls from processData as the dialog shows it.
    void preparaVista();

    // "300 / min": items per minute; empty without a duration or items.
    static QString velocidadProcesoTexto(int maximo, DateTime inicio, DateTime fin);

private:
    ProcessInfo m_processData;
    bool m_ocultarForma = false;
    bool m_verBitacora = true;
    QString m_archivoGenerado;
    QPushButton *m_abreUbicacion = nullptr;
    QLabel *m_imagen;
    QLineEdit *m_proceso;
    QLineEdit *m_folio;
    QLineEdit *m_status;
    QLineEdit *m_inicio;
    QLineEdit *m_fin;
    QLineEdit *m_duracion;
    QLabel *m_maximoLbl;
    QLineEdit *m_maximo;
    QLabel *m_avanceLbl;
    QLineEdit *m_avance;
    QLineEdit *m_empleado;
    QLabel *m_mensajesLbl;
    QPlainTextEdit *m_mensajes;
};

} // namespace cardo
