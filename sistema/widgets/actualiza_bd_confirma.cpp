/*
 * Asks what to do when a company's database has an older structure than the installed client.
 * confirmaActualizarBD builds the dialog, runs it modally and turns the marked radio button into
 * an Opcion; a dialog that does not end in mrOk is read as picking another company. The
 * constructor spreads the Datos over the widgets: the versions go into the text, and the two
 * permission flags decide which options can be marked. One option is marked from the start, so
 * pressing the button has an answer to return.
 */
#include "sistema/widgets/actualiza_bd_confirma.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kActualizaBDCaption = QStringLiteral("Advertencia");
const QString kActualizaBDContinuarBoton = QStringLiteral("Continuar");
const QString kActualizaBDContinuarHint = QStringLiteral("Aplicar la opción seleccionada ");
const QString kActualizaBDTexto = QStringLiteral(
    "La Base de Datos asociada a la empresa que desea ingresar no cuenta con la estructura requerida para la "
    "versión de Sistema CARDO instalada.");
// %1 is the version of the data and %2 the latest version, in the order in which mensaje passes
// them.
const QString kActualizaBDRequiere =
    QStringLiteral("Se requiere actualizar la estructura de la Base de Datos de %1 a %2.");
const QString kActualizaBDSeleccione = QStringLiteral("Seleccione una opción para continuar:");
const QString kActualizaBDActualizar = QStringLiteral("Actualizar la empresa");
const QString kActualizaBDContinuar = QStringLiteral(
    "Continuar sin actualizar la base de datos (algunas funcionalidades pueden no estar disponibles)");
const QString kActualizaBDOtra = QStringLiteral("Seleccionar otra empresa");
const QString kActualizaBDConfigurar = QStringLiteral("Configurar sistema");

} // namespace

// Static, so the text can be built without a dialog. With 5 and 8 the middle paragraph ends in "de
// 5 a 8."
QString ActualizaBDConfirma::mensaje(int versionDatos, int ultimaVersion)
{
    return kActualizaBDTexto + QStringLiteral("\n\n") +
           kActualizaBDRequiere.arg(versionDatos).arg(ultimaVersion) + QStringLiteral("\n\n") +
           kActualizaBDSeleccione;
}

ActualizaBDConfirma::ActualizaBDConfirma(const Datos &datos, QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("ActualizaBDConfirma_DevEx"));
    // The company's name is not shown: the warning is about its database.
    setWindowTitle(kActualizaBDCaption);
    ok()->setText(kActualizaBDContinuarBoton);
    ok()->setToolTip(kActualizaBDContinuarHint);
    cancelar()->hide();
    auto *layout = new QVBoxLayout(areaCliente());
    m_texto = new QLabel(mensaje(datos.versionDatos, datos.ultimaVersion), areaCliente());
    m_texto->setObjectName(QStringLiteral("Mensaje"));
    m_texto->setWordWrap(true);
    layout->addWidget(m_texto);
    // All four buttons get the same parent, and Qt makes radio buttons under one parent exclusive,
    // so marking one clears the others.
    auto opcion = [this, layout](const QString &texto, const char *nombre) {
        auto *boton = new QRadioButton(texto, areaCliente());
        boton->setObjectName(QString::fromLatin1(nombre));
        layout->addWidget(boton);
        return boton;
    };
    m_actualizar = opcion(kActualizaBDActualizar, "rbActualizar");
    m_continuar = opcion(kActualizaBDContinuar, "rbContinuar");
    m_otra = opcion(kActualizaBDOtra, "rbOtraEmpresa");
    m_configurar = opcion(kActualizaBDConfigurar, "rbConfigurar");
    layout->addStretch(1);
    // An update that is not allowed stays visible but disabled, with the reason as its tooltip,
    // and the initial mark falls on m_continuar instead of a button the user could not choose.
    m_actualizar->setEnabled(datos.puedeActualizar);
    if (!datos.puedeActualizar) {
        m_actualizar->setToolTip(datos.hintActualizar);
    }
    m_configurar->setEnabled(datos.puedeConfigurar);
    (datos.puedeActualizar ? m_actualizar : m_continuar)->setChecked(true);
    resize(560, 300);
}

void ActualizaBDConfirma::keyPressEvent(QKeyEvent *event)
{
    // Handled before the base class sees the key, so that the marked option is the answer; any
    // result other than mrOk would be read as kSeleccionarOtra. Escape with a modifier still goes
    // to the base.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        ok()->click();
        return;
    }
    VelaDlgModal::keyPressEvent(event);
}

ActualizaBDConfirma::Opcion ActualizaBDConfirma::opcion() const
{
    // At most one button is checked, so the order of the tests does not matter. m_otra is not
    // tested: it is what remains.
    if (m_actualizar->isChecked()) {
        return kActualizar;
    }
    if (m_continuar->isChecked()) {
        return kContinuar;
    }
    if (m_configurar->isChecked()) {
        return kConfigurarSistema;
    }
    return kSeleccionarOtra;
}

ActualizaBDConfirma::Opcion confirmaActualizarBD(const ActualizaBDConfirma::Datos &datos)
{
    ActualizaBDConfirma dialogo(datos);
    if (ejecutaModal(dialogo) != mrOk) {
        return ActualizaBDConfirma::kSeleccionarOtra;
    }
    return dialogo.opcion();
}

} // namespace cardo
