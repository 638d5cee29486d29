#pragma once

#include "foundation/date_time.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_params.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/tablas/pantalla_tabla.h"

#include <QColor>
#include <QDate>

#include <functional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace cardo {

class ClientDataSet;
class ConsultaProcesos;
class VelaFecha;
class VelaKeyLookup;
class VelaLookupDataSet;

// Enter in a log screen presses its refresh button while the button is the default one; true
// when it did.
bool bitacoraEnterRefresca(QPushButton *refrescar, QKeyEvent *event);

// What the log screens and the process list take from the session and the other modules.
struct ServiciosBitacora final
{
    // The session's default date, where both dates of the filter start.
    std::function<DateTime()> fechaDefault;
    // Today, where the process list's dates start.
    std::function<QDate()> hoy;
    // The users of the user filter, and (company log) the employees of the employee filter.
    VelaLookupDataSet *usuarios = nullptr;
    VelaLookupDataSet *empleados = nullptr;
    // Supervisor mode: the company log shows only the logged user's entries.
    std::function<bool()> modoSuper;
    std::function<int()> usuario;
};

// The common part of the company log and the system log: the filter panel (dates of capture or
// of the change, kind, class, user), the parameters of every fetch and the read-only grid. Adding
// and deleting are refused; a row's detail opens through the data set's modify, with no right.
class BaseSistBitacora : public PantallaTabla
{
    Q_OBJECT
public:
    BaseSistBitacora(ConfigPantallaTabla config, ServiciosBitacora servicios, ListasFijas clases,
                     QWidget *parent = nullptr);

    // The parameters of the last fetch.
    const VelaParams &parametros() const { return m_parametros; }
    QRadioButton *deCaptura() const { return m_deCaptura; }
    QRadioButton *deMovimiento() const { return m_deMovimiento; }
    VelaFecha *fechaInicial() const { return m_fechaInicial; }
    VelaFecha *fechaFinal() const { return m_fechaFinal; }
    QCheckBox *tipoChk() const { return m_tipoChk; }
    QComboBox *tipo() const { return m_tipo; }
    QComboBox *clase() const { return m_clase; }
    VelaKeyLookup *usuario() const { return m_usuario; }
    QLabel *etiquetaUsuario() const { return m_etiquetaUsuario; }
    QPushButton *refrescar() const { return m_refrescar; }
    // The shell's navigation took (true) or gave up the focus: the refresh button stops or starts
    // answering Enter in the screen.
    Q_INVOKABLE void focoNavegacion(bool enNavegacion);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Fetches the log with the parameters.
    virtual void leeBitacora(VelaParams &parametros) = 0;
    // Where a screen puts its own filters (the company log's employee), under the user.
    QWidget *panelPropio() const { return m_propios; }

    const ServiciosBitacora &servicios() const { return m_servicios; }
    void conectaDatos() override;
    void refrescaDatos() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void creaFiltros(ListasFijas clases);
    void lee();
    // With "Movimiento" the columns of the two dates trade places.
    void acomodaFechas();

    ServiciosBitacora m_servicios;
    VelaParams m_parametros;
    bool m_captura = true;
    QRadioButton *m_deCaptura = nullptr;
    QRadioButton *m_deMovimiento = nullptr;
    VelaFecha *m_fechaInicial = nullptr;
    VelaFecha *m_fechaFinal = nullptr;
    QCheckBox *m_tipoChk = nullptr;
    QComboBox *m_tipo = nullptr;
    QComboBox *m_clase = nullptr;
    VelaKeyLookup *m_usuario = nullptr;
    QLabel *m_etiquetaUsuario = nullptr;
    QPushButton *m_refrescar = nullptr;
    QWidget *m_propios = nullptr;
};

// The company log ("Bitácora"), with the employee filter and column; in supervisor mode only the
// logged user's entries, with the class in place of the user.
class SistBitacora final : public BaseSistBitacora
{
    Q_OBJECT
public:
    SistBitacora(ConsultaProcesos &consultas, ServiciosBitacora servicios, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SistBitacora"); }
    VelaKeyLookup *empleado() const { return m_empleado; }

protected:
    void leeBitacora(VelaParams &parametros) override;

private:
    ConsultaProcesos &m_consultas;
    VelaKeyLookup *m_empleado = nullptr;
};

// The system log ("Bitácora de Sistema"), over the system module's data set; fetch is given.
class SistBitacoraSistema final : public BaseSistBitacora
{
    Q_OBJECT
public:
    using Lee = std::function<void(const VelaParams &parametros)>;
    SistBitacoraSistema(VelaClientDataSet &bitacora, Lee lee, ServiciosBitacora servicios,
                        QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SistBitacoraSistema"); }

protected:
    void leeBitacora(VelaParams &parametros) override;

private:
    Lee m_lee;
};

// The list of the processes run ("Procesos"): filtered by status, process, user and dates, each
// run's log opened from its row, and an open run cancelled by a user with the delete right.
class SistProcesos final : public PantallaTabla
{
    Q_OBJECT
public:
    SistProcesos(ConsultaProcesos &consultas, ServiciosBitacora servicios, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("SistProcesos"); }
    // The text colour of a run by its status letter: open green, cancelled fuchsia, with an error
    // red; invalid (the grid's own) for one that ended well.
    static QColor colorProceso(const QString &letra);

    QComboBox *status() const { return m_status; }
    QComboBox *proceso() const { return m_proceso; }
    VelaKeyLookup *usuario() const { return m_usuario; }
    VelaFecha *fechaInicial() const { return m_fechaInicial; }
    VelaFecha *fechaFinal() const { return m_fechaFinal; }
    QLabel *cambioFechas() const { return m_cambioFechas; }
    QPushButton *refrescarProcesos() const { return m_refrescar; }
    QPushButton *cancelarProceso() const { return m_cancelar; }
    // As the logs': the refresh button answers Enter while the navigation has not the focus.
    Q_INVOKABLE void focoNavegacion(bool enNavegacion);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void conectaDatos() override;
    void refrescaDatos() override;
    void modificar() override;
    bool puedeAgregar(QString &mensaje) const override;
    bool puedeBorrar(QString &mensaje) const override;
    bool puedeModificar(QString &mensaje) const override;

private:
    void creaFiltros();
    void lee();
    void actualizaCancelar();

    ConsultaProcesos &m_consultas;
    ServiciosBitacora m_servicios;
    bool m_puedeCancelar = false;
    QComboBox *m_status = nullptr;
    QComboBox *m_proceso = nullptr;
    VelaKeyLookup *m_usuario = nullptr;
    VelaFecha *m_fechaInicial = nullptr;
    VelaFecha *m_fechaFinal = nullptr;
    QLabel *m_cambioFechas = nullptr;
    QPushButton *m_refrescar = nullptr;
    QPushButton *m_cancelar = nullptr;
};

// The read-only detail of one log entry ("Registro de Bitácora"), moving through the rows of the
// screen's data set with its own navigator; the company log's adds the employee.
class BaseEditBitacora final : public VelaDlgModal
{
    Q_OBJECT
public:
    enum class Tipo : unsigned char { Sistema, Empresa };
    BaseEditBitacora(Tipo tipo, ClientDataSet &bitacora, QWidget *parent = nullptr);

    QLineEdit *campo(const QString &nombre) const;
    QPlainTextEdit *detalle() const { return m_detalle; }
    QPushButton *primero() const { return m_navegador[0]; }
    QPushButton *anterior() const { return m_navegador[1]; }
    QPushButton *siguiente() const { return m_navegador[2]; }
    QPushButton *ultimo() const { return m_navegador[3]; }
    // The current row's values in the boxes.
    void muestra();

private:
    ClientDataSet &m_bitacora;
    std::vector<std::pair<QString, QLineEdit *>> m_campos;
    QPlainTextEdit *m_detalle = nullptr;
    QPushButton *m_navegador[4] = {};
};

// Shows the detail dialog of that kind over the data set modally; the dialog lives only while
// shown.
void muestraEditBitacora(BaseEditBitacora::Tipo tipo, ClientDataSet &bitacora);

} // namespace cardo
