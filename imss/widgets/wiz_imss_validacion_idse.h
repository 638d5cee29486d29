#pragma once

#include "process/widgets/cx_base_wizard.h"

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace cardo {

class ArchivoIDSE;
class ClientDataSet;
class VelaClientDataSet;
class VelaTextBox;

// What the IDSE validation wizard works with: the reader, the data set it fills and the start of
// the process with that data set's rows.
struct ContextoValidacionIDSE
{
    ArchivoIDSE *archivo = nullptr;
    std::function<VelaClientDataSet &()> movimientos;
    std::function<bool(const VelaParams &parametros, ClientDataSet &movimientos)> arranca;
};

// "Validación Movimientos IDSE" (process 166): the user picks an IMSS acknowledgement PDF, sees its
// header at once, the wizard reads its movement lines with a progress display (which may be
// cancelled) and the process stamps the batch number and date on the matching kardex movements.
class WizImssValidacionIDSE final : public CxBaseWizard
{
    Q_OBJECT
public:
    explicit WizImssValidacionIDSE(ContextoValidacionIDSE contexto, QWidget *parent = nullptr);
    ~WizImssValidacionIDSE() override;

    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscar() const { return m_buscar; }
    VelaTextBox *archivoCargado() const { return m_tbArchivo; }
    VelaTextBox *numeroLote() const { return m_tbLote; }
    VelaTextBox *fechaTransmision() const { return m_tbFecha; }
    VelaTextBox *registroPatron() const { return m_tbRegistro; }
    VelaTextBox *altas() const { return m_tbAltas; }
    VelaTextBox *cambios() const { return m_tbCambios; }
    VelaTextBox *bajas() const { return m_tbBajas; }
    VelaTextBox *operados() const { return m_tbTotal; }
    QWidget *paginaValidacion() const { return m_validacion; }
    QPushButton *cancelarCarga() const { return m_cancelarCarga; }
    QLabel *mensaje() const { return m_mensaje; }
    QProgressBar *progreso() const { return m_progreso; }
    QWidget *panelErrores() const { return m_panelErrores; }
    QTableWidget *gridErrores() const { return m_gridErrores; }
    // How many times the movements were read (a test's view of "not read again").
    int lecturas() const { return m_lecturas; }
    // Called after each line read, before the next (tests cancel from here).
    void setAlLeerLinea(std::function<void()> alLeer) { m_alLeerLinea = std::move(alLeer); }

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void buscaArchivo();
    void archivoCambiado();
    bool cargaArchivoIDSE();
    void limpiaInformacion();
    void muestraInformacion();
    bool leeMovimientos();
    void preparaLectura();
    void avanzaLectura(int n);
    void muestraFinLectura();
    void llenaErrores();
    void cancelaCarga();
    void wizardBeforeMove(int &iNewPage, bool &canMove);
    void wizardAfterMove();
    bool advertenciaEnControl(const QString &mensaje, QWidget *control);
    QString ruta() const;

    ContextoValidacionIDSE m_contexto;
    QString m_archivoVerif;
    QString m_archivoCargado;
    int m_countMov = 0;
    bool m_cargar = false;
    int m_lecturas = 0;
    std::function<void()> m_alLeerLinea;

    QLineEdit *m_archivo;
    QPushButton *m_buscar;
    VelaTextBox *m_tbArchivo;
    VelaTextBox *m_tbLote;
    VelaTextBox *m_tbFecha;
    VelaTextBox *m_tbRegistro;
    VelaTextBox *m_tbAltas;
    VelaTextBox *m_tbCambios;
    VelaTextBox *m_tbBajas;
    VelaTextBox *m_tbTotal;
    QWidget *m_validacion;
    int m_indiceValidacion = 1;
    QPushButton *m_cancelarCarga;
    QLabel *m_nombreArchivo;
    QLabel *m_mensaje;
    QProgressBar *m_progreso;
    QWidget *m_panelErrores;
    QLabel *m_lbErrores;
    QTableWidget *m_gridErrores;
};

} // namespace cardo
