/*
 * Gathers the choices for adding an employee database, new or already on the server, and then runs
 * the steps that prepare and register it. The check of the first page decides which later pages
 * are shown, and that visibility is shared state: the database name, the need for a structure and
 * the summary texts are all read from it afterwards. The parameter list has to be filled before
 * the execution, which copies it and hands the same copy to each database step. Failures of those
 * steps end in dialogs, not in the return value.
 */
#include "sistema/widgets/wiz_agregar_base_datos_empleados.h"

#include "foundation/cifrado.h"
#include "foundation/widgets/vela_dialogo.h"
#include "sistema/dm_sistema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace cardo {

namespace {

const char *const kWaeCaption = "Agregar Base de Datos de tipo Cardo";
const char *const kWaeSeleccionar = "Seleccionar una base de datos para continuar.";
// %1 takes the bare database name, without the server, although the lookup behind this message
// uses both.
const char *const kWaeAgregada = "La base de datos '%1' ya se encuentra agregada al sistema.";
const char *const kWaeOtraEstructura = "La base de datos seleccionada no puede configurarse.\r\nTiene "
                                       "definida una estructura diferente a Cardo.";
const char *const kWaeEliminada =
    "Error al agregar base de datos.\r\nLa base de datos %1 que creó este proceso se eliminó del servidor.";

} // namespace

WizAgregarBaseDatosEmpleados::WizAgregarBaseDatosEmpleados(DmSistema &dm, QWidget *parent)
    : WizBaseAgregarBaseDatos(dm, QString::fromUtf8(kWaeCaption), parent)
{
    setEncabezado(
        paginaParametros(), QStringLiteral("Agregar base de datos de tipo Cardo"),
        QString::fromUtf8("Proceso que te permite agregar una base de datos de tipo Cardo desde cero o "
                          "basándose en una existente."));
    agregaNuevaBD1(
        QStringLiteral("Cantidad de empleados y documentos digitales"),
        QString::fromUtf8("Seleccione los parámetros de cantidad de empleados y de documentos digitales."),
        QStringLiteral("Empleados:"));
    agregaNuevaBD2();
    // Starts hidden; revisaParametros sets it again from the new/existing choice each time the
    // first page is checked.
    setPaginaVisible(m_nuevaBD2, false);

    m_definirEstructura = new QWidget;
    m_definirEstructura->setObjectName(QStringLiteral("DefinirEstructura"));
    agregaPagina(
        m_definirEstructura, QStringLiteral("Datos iniciales "),
        QString::fromUtf8(" Indique de donde se tomarán los datos iniciales para crear la base de datos."));
    // Both radio buttons have this page as parent, so Qt makes them exclude each other without
    // touching the radio buttons of other pages.
    m_rbValoresDefault =
        new QRadioButton(QStringLiteral("Valores default de Sistema CARDO"), m_definirEstructura);
    m_rbValoresDefault->setObjectName(QStringLiteral("rbValoresDefault"));
    m_rbValoresDefault->setGeometry(20, 14, 520, 20);
    m_rbValoresDefault->setChecked(true);
    m_rbOtraBaseDatos = new QRadioButton(
        QStringLiteral("Iniciar con información de una base de datos (de tipo Cardo) existente"),
        m_definirEstructura);
    m_rbOtraBaseDatos->setObjectName(QStringLiteral("rbOtraBaseDatos"));
    m_rbOtraBaseDatos->setGeometry(20, 44, 540, 20);
    m_cbBasesDatosBase = new QComboBox(m_definirEstructura);
    m_cbBasesDatosBase->setObjectName(QStringLiteral("cbBasesDatosBase"));
    m_cbBasesDatosBase->setGeometry(44, 72, 320, 22);
    // Has to match the default choice above, because the toggled handler below runs only when
    // rbOtraBaseDatos changes state.
    m_cbBasesDatosBase->setEnabled(false);
    m_chbEspeciales =
        new QCheckBox(QString::fromUtf8("Aplicar script de programación especial"), m_definirEstructura);
    m_chbEspeciales->setObjectName(QStringLiteral("chbEspeciales"));
    m_chbEspeciales->setGeometry(20, 110, 400, 20);
    connect(m_rbOtraBaseDatos, &QRadioButton::toggled, this, [this](bool otra) {
        m_cbBasesDatosBase->setEnabled(otra);
        if (otra) {
            m_cbBasesDatosBase->setFocus();
        }
    });
    agregaEstructura();
    // The cut comes when the field is left or Enter is pressed, so a longer text can stand while
    // typing: "ABCDEFGHIJKL" then becomes "ABCDEFGHIJ". Setting the text from code does not emit
    // editingFinished, so the handler does not call itself.
    connect(txtCodigo(), &QLineEdit::editingFinished, this,
            [this] { txtCodigo()->setText(txtCodigo()->text().left(10)); });
}

void WizAgregarBaseDatosEmpleados::showEvent(QShowEvent *event)
{
    WizBaseAgregarBaseDatos::showEvent(event);
    m_chbEspeciales->setEnabled(corre([this] { return m_dm.existenEspeciales(); }));
    // The execution looks at whether the box is checked, not whether it is enabled, so a disabled
    // box must also lose its tick or the special scripts step would still run.
    if (!m_chbEspeciales->isEnabled()) {
        m_chbEspeciales->setChecked(false);
    }
    advertencia()->setText(QString::fromUtf8(
        "Se procederá a preparar la base de datos de tipo Cardo. Presione Aplicar para iniciar el proceso."));
}

// Depends on the page visibility left by revisaParametros, so it gives the chosen name only after
// the first page has been checked. With the size page visible it is the typed name, otherwise the
// one picked in the list.
QString WizAgregarBaseDatosEmpleados::nombre() const
{
    return paginaVisible(m_nuevaBD1) ? txtBaseDatos()->text().trimmed() : cbBasesDatos()->currentText();
}

// True for a new database and for an existing one that esBaseDatosEmpleados did not recognise.
// False means that the database only needs to be registered.
bool WizAgregarBaseDatosEmpleados::conEstructura() const
{
    return paginaVisible(m_definirEstructura) || paginaVisible(m_nuevaBD1);
}

// Recomputes the visibility of the later pages on every pass, so going back and changing the
// choice leaves no page over from the earlier one.
bool WizAgregarBaseDatosEmpleados::revisaParametros()
{
    const bool nueva = rbBDNueva()->isChecked();
    setPaginaVisible(m_nuevaBD1, nueva);
    setPaginaVisible(m_nuevaBD2, nueva);
    if (nueva) {
        // A new database always takes its initial data.
        setPaginaVisible(m_definirEstructura, true);
        return revisaNombreNuevo(true);
    }
    const QString elegida = cbBasesDatos()->currentText();
    // A combo box without a selection has index -1, which also covers an empty list.
    if (cbBasesDatos()->currentIndex() < 0 || elegida.isEmpty()) {
        return advertenciaEnControl(QString::fromUtf8(kWaeSeleccionar), cbBasesDatos());
    }
    // The registration lookup takes the server and the name joined, such as "SRV.NOMINA"; the two
    // structure checks below take the name alone.
    const QString donde = ubicacion(elegida);
    if (corre([&] { return m_dm.esBaseDatosAgregada(donde); })) {
        return advertenciaEnControl(QString::fromUtf8(kWaeAgregada).arg(elegida), cbBasesDatos());
    }
    if (!corre([&] { return m_dm.noEsBDSeleccionVisitantes(elegida); })) {
        return advertenciaEnControl(QString::fromUtf8(kWaeOtraEstructura), cbBasesDatos());
    }
    // A database that already has the employee structure skips the initial data page. As the size
    // page is hidden here too, conEstructura becomes false and the execution goes straight to
    // registration.
    setPaginaVisible(m_definirEstructura, !corre([&] { return m_dm.esBaseDatosEmpleados(elegida); }));
    return true;
}

bool WizAgregarBaseDatosEmpleados::revisaPagina(QWidget *pagina)
{
    if (pagina == paginaParametros()) {
        return revisaParametros();
    }
    if (pagina == m_estructura) {
        // The checks stop at the first one that fails, so the user gets one warning at a time, and
        // the registered code lookup runs only on a code that passed the two before it.
        return revisaCodigoVacio() && revisaCodigoSinEspacios() && revisaCodigoRegistrado() &&
               revisaDescripcion();
    }
    if (pagina == m_definirEstructura && m_rbOtraBaseDatos->isChecked() &&
        m_cbBasesDatosBase->currentIndex() < 0) {
        return advertenciaEnControl(QString::fromUtf8(kWaeSeleccionar), m_cbBasesDatosBase);
    }
    return WizBaseAgregarBaseDatos::revisaPagina(pagina);
}

void WizAgregarBaseDatosEmpleados::entraPagina(QWidget *pagina)
{
    // Filled on entry, before revisaPagina can ask for a selection in this list on the way out.
    if (pagina == m_definirEstructura) {
        llenaBasesRegistradas(m_cbBasesDatosBase);
    }
    WizBaseAgregarBaseDatos::entraPagina(pagina);
}

void WizAgregarBaseDatosEmpleados::cargaParametros()
{
    setParamInicial(0);
    VelaParams &p = parameterList();
    const bool nueva = rbBDNueva()->isChecked();
    p.addInteger(QStringLiteral("Tipo"), 0);
    // ejecutarWizard trims and upper-cases the code in the same way for its validation; change
    // both together, or the code validated will differ from the one registered.
    p.addString(QStringLiteral("Codigo"), txtCodigo()->text().trimmed().toUpper());
    p.addString(QStringLiteral("Descripcion"), txtDescripcion()->text());
    p.addBoolean(QStringLiteral("DefinirEstructura"), true);
    p.addBoolean(QStringLiteral("ValoresDefault"), m_rbValoresDefault->isChecked());
    p.addBoolean(QStringLiteral("NuevaBD"), nueva);
    p.addBoolean(QStringLiteral("Especiales"), m_chbEspeciales->isChecked());
    if (m_rbOtraBaseDatos->isChecked()) {
        // The step receives the item's data, while the summary below shows its visible text.
        p.addString(QStringLiteral("BaseDatosBase"), m_cbBasesDatosBase->currentData().toString());
    }
    // An existing database gets an empty user and password, even if something was typed in those
    // fields before the choice changed.
    p.addString(QStringLiteral("Usuario"), nueva ? txtUsuario()->text().trimmed() : QString());
    // An empty password stays an empty string instead of becoming the encrypted form of one.
    p.addString(QStringLiteral("Clave"),
                nueva && !txtClave()->text().isEmpty() ? cifraClave(txtClave()->text()) : QString());
    if (nueva) {
        p.addString(QStringLiteral("NombreBDSQL"), txtBaseDatos()->text().trimmed());
    }
    p.addString(QStringLiteral("BaseDatos"),
                nueva ? txtBaseDatos()->text().trimmed() : cbBasesDatos()->currentText());
    if (nueva) {
        p.addInteger(QStringLiteral("MaxSize"), maxSize());
    }

    VelaParams &d = descripciones();
    if (nueva) {
        d.addString(QStringLiteral("Base de datos"), txtBaseDatos()->text());
        d.addString(QString::fromUtf8("Ubicación"), ubicacion(txtBaseDatos()->text()));
    } else {
        d.addString(QStringLiteral("Base de datos existente"), cbBasesDatos()->currentText());
        d.addString(QString::fromUtf8("Ubicación"), ubicacion(cbBasesDatos()->currentText()));
    }
    if (paginaVisible(m_nuevaBD1) && nueva) {
        // Refreshes the estimate first, since tamanio() and log() only return the stored texts.
        calculaTamanio();
        d.addString(QString::fromUtf8("Tamaño"),
                    QStringLiteral("BD origen %1, log %2").arg(tamanio(), log()));
    }
    if (paginaVisible(m_definirEstructura)) {
        d.addString(QStringLiteral("Datos iniciales"), m_rbValoresDefault->isChecked()
                                                           ? QStringLiteral("Valores default")
                                                           : m_cbBasesDatosBase->currentText());
    } else {
        d.addString(QStringLiteral("Estructura"), QStringLiteral("Tipo Cardo"));
    }
}

bool WizAgregarBaseDatosEmpleados::ejecutarWizard()
{
    // The step calls capture this copy by reference; it outlives them because corre returns each
    // call's result before the function goes on.
    const VelaParams p = parameterList();
    const bool nueva = rbBDNueva()->isChecked();
    const QString codigo = txtCodigo()->text().trimmed().toUpper();
    const QString donde = ubicacion(nombre());
    const auto valida = [&] {
        // A new database does not exist yet: the server's check is for one it holds.
        if (nueva) {
            return;
        }
        // A non-empty message is only shown: the run goes on once the dialog is closed. An
        // exception goes to the caller's catch block instead.
        const QString aviso = m_dm.validarBDEmpleados(codigo, donde, true);
        if (!aviso.isEmpty()) {
            dialogoAdvertencia(windowTitle(), aviso, 0, MsgDlgBtn::mbOK);
        }
    };
    // Registration alone, without the progress list.
    if (!conEstructura()) {
        try {
            valida();
            muestraResultado(corre([&] { return m_dm.empGrabarDBSistema(p); }));
        } catch (const std::exception &error) {
            muestraExcepcion(error, false);
        }
        return true;
    }
    bool ok = false;
    try {
        valida();
        grupoAvance()->show();
        limpiaAvance();
        // The first false ends the chain. An optional step is written as "not wanted, or run it",
        // so a skipped one counts as done: a new database with special scripts takes seven steps,
        // an existing one without them five. Registration comes last, so a database whose
        // preparation failed is not registered.
        ok = (!nueva ||
              paso(QStringLiteral("Creando base de datos... "), [&] { return m_dm.crearBDEmpleados(p); })) &&
             paso(QStringLiteral("Definiendo estructura... "), [&] { return m_dm.crearEstructuraBD(p); }) &&
             (!m_chbEspeciales->isChecked() ||
              paso(QStringLiteral("Scripts especiales... "), [&] { return m_dm.creaEspeciales(p); })) &&
             paso(QStringLiteral("Valores iniciales... "), [&] { return m_dm.creaInicialesTabla(p); }) &&
             paso(QStringLiteral("Valores sugeridos... "), [&] { return m_dm.creaSugeridosTabla(p); }) &&
             paso(QStringLiteral("Diccionario de datos... "), [&] { return m_dm.creaDiccionarioTabla(p); }) &&
             paso(QStringLiteral("Registrando base de datos en sistema... "),
                  [&] { return m_dm.empGrabarDBSistema(p); });
    } catch (const std::exception &error) {
        // Here a step may have tried to create a database, so the name's own error is looked for
        // too, unlike in the registration-only branch. Returning at once keeps a second dialog
        // from following this one.
        muestraExcepcion(error, true);
        return true;
    }
    if (!ok && nueva) {
        dialogoError(windowTitle(), QString::fromUtf8(kWaeEliminada).arg(txtBaseDatos()->text().trimmed()),
                     0);
    } else {
        muestraResultado(ok);
    }
    return true;
}

} // namespace cardo
