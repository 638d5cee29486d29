#pragma once

#include "foundation/vela_params.h"
#include "process/widgets/cx_base_wizard.h"

#include <functional>
#include <set>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSlider;

namespace cardo {

class DmSistema;

// The base of the add-database wizards: the choice between a new database and one that the
// server already holds, the access page with the default or another SQL user and its
// connection test, the registration page with the code and the description, and the progress
// list of the execution ("  Terminado" or "  Error" beside each step). The wizards start no
// process: each step is one call of a database tool of the system data module, run off the main
// thread while the window keeps painting. Pages are moved by the wizard itself (the controller's
// special skips): a hidden page is passed over.
class WizBasicoAgregarBaseDatos : public CxBaseWizard
{
    Q_OBJECT
public:
    WizBasicoAgregarBaseDatos(DmSistema &dm, const QString &caption, QWidget *parent = nullptr);

    QRadioButton *rbBDNueva() const { return m_rbBDNueva; }
    QRadioButton *rbBDExistente() const { return m_rbBDExistente; }
    QLineEdit *txtBaseDatos() const { return m_txtBaseDatos; }
    QComboBox *cbBasesDatos() const { return m_cbBasesDatos; }
    QRadioButton *rbSameUser() const { return m_rbSameUser; }
    QRadioButton *rbOtroUser() const { return m_rbOtroUser; }
    QLineEdit *txtUsuario() const { return m_txtUsuario; }
    QLineEdit *txtClave() const { return m_txtClave; }
    QLineEdit *txtCodigo() const { return m_txtCodigo; }
    QLineEdit *txtDescripcion() const { return m_txtDescripcion; }
    QPlainTextEdit *memoPasos() const { return m_memoPasos; }
    QPlainTextEdit *memoStatus() const { return m_memoStatus; }
    QGroupBox *grupoAvance() const { return m_grupoAvance; }

    // The connection text of the typed user (empty with the default one).
    QString construyeConexion() const;
    // The connection test of another user: false with its message.
    bool probarConexion(QString &mensaje);
    // The typed name (upper-cased) among the server's databases.
    bool existeBaseDatos() const;
    // A name of a new database: letters, digits and "_", starting with a letter.
    static bool nombreBaseDatosValido(const QString &nombre);
    void setPaginaVisible(QWidget *pagina, bool visible);
    bool paginaVisible(QWidget *pagina) const { return !m_ocultas.contains(pagina); }

    // Runs a step's call off the main thread while the window keeps painting; its exception
    // comes back here.
    static bool corre(const std::function<bool()> &llamada);
    // Runs on the worker thread before each call; tests hold the call there.
    static void setAntesDeLlamada(std::function<void()> antes);

protected:
    void showEvent(QShowEvent *event) override;
    bool confirmaEjecucion() override;
    // The catalogue of databases, when it is open, shows the database just added.
    void terminaWizard() override;

    QWidget *agregaNuevaBD2();
    QWidget *agregaEstructura();
    void agregaEstatus(bool ok);
    // A step with its text; false stops the chain.
    bool paso(const QString &texto, const std::function<bool()> &llamada);
    bool advertenciaEnControl(const QString &mensaje, QWidget *control);
    void limpiaAvance();
    QString servidor();
    QString ubicacion(const QString &nombre) { return servidor() + QLatin1Char('.') + nombre; }
    // The registered company and test databases, as "code=description" entries.
    void llenaBasesRegistradas(QComboBox *combo);
    void llenaBasesServidor();
    // The error box of a step's exception: the code's "PRIMARY KEY", the name's "ALREADY EXISTS"
    // (where conNombre), or the exception's own text.
    void muestraExcepcion(const std::exception &error, bool conNombre);
    void muestraResultado(bool ok);

    // The page's checks before a move forward; false refuses it.
    virtual bool revisaPagina(QWidget *pagina);
    // Work on entering a page.
    virtual void entraPagina(QWidget *pagina);
    // Common checks of the registration page, in the order of each wizard.
    bool revisaCodigoVacio();
    bool revisaCodigoSinEspacios();
    bool revisaCodigoRegistrado();
    bool revisaDescripcion();
    bool revisaNuevaBD2();
    bool revisaNombreNuevo(bool conServidor);

    DmSistema &m_dm;
    QString m_servidor;
    QLabel *m_lblDatoUbicacion = nullptr;
    QWidget *m_nuevaBD2 = nullptr;
    QWidget *m_estructura = nullptr;

private:
    void mueve(int &destino, bool &canMove);

    QRadioButton *m_rbBDNueva = nullptr;
    QRadioButton *m_rbBDExistente = nullptr;
    QLineEdit *m_txtBaseDatos = nullptr;
    QComboBox *m_cbBasesDatos = nullptr;
    QRadioButton *m_rbSameUser = nullptr;
    QRadioButton *m_rbOtroUser = nullptr;
    QLineEdit *m_txtUsuario = nullptr;
    QLineEdit *m_txtClave = nullptr;
    QLineEdit *m_txtCodigo = nullptr;
    QLineEdit *m_txtDescripcion = nullptr;
    QGroupBox *m_grupoAvance = nullptr;
    QPlainTextEdit *m_memoPasos = nullptr;
    QPlainTextEdit *m_memoStatus = nullptr;
    std::set<QWidget *> m_ocultas;
};

// The wizards that size a new database: the page of persons and documents with the estimate of
// the data file (2 MB per person and 100 KB per person and document) and of its log (a quarter).
class WizBaseAgregarBaseDatos : public WizBasicoAgregarBaseDatos
{
    Q_OBJECT
public:
    WizBaseAgregarBaseDatos(DmSistema &dm, const QString &caption, QWidget *parent = nullptr);

    QSlider *tbEmpleados() const { return m_tbEmpleados; }
    QSlider *tbDocumentos() const { return m_tbDocumentos; }
    double paramTamanioDB() const { return m_paramTamanioDB; }
    double paramLog() const { return m_paramLog; }
    QString tamanio() const { return m_tamanio; }
    QString log() const { return m_log; }

    void calculaTamanio();
    static QString formateaTamanio(double megas);
    int maxSize() const;

protected:
    // The size page with its texts: the title, the description and the count's label.
    QWidget *agregaNuevaBD1(const QString &titulo, const QString &descripcion, const QString &etiqueta);
    void entraPagina(QWidget *pagina) override;

    QWidget *m_nuevaBD1 = nullptr;

private:
    QSlider *m_tbEmpleados = nullptr;
    QSlider *m_tbDocumentos = nullptr;
    QLabel *m_lblCantEmp = nullptr;
    QLabel *m_lblDoc = nullptr;
    QLabel *m_lblBaseDatosValor = nullptr;
    QLabel *m_lblTamano = nullptr;
    QLabel *m_lblLog = nullptr;
    double m_paramTamanioDB = 0;
    double m_paramLog = 0;
    QString m_tamanio;
    QString m_log;
};

} // namespace cardo
