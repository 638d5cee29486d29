#include "settings/widgets/global_reportes_via_email.h"

#include "settings/dm_base_global.h"
#include "settings/email_service.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace cardo {

static const char *const kReportesEmailFiltro = "Documentos HTML (*.htm *.html);;Todos los Archivos (*.*)";
static const char *const kReportesEmailPlantillaOmision = "DEFAULT.HTM";

GlobalReportesViaEmail::GlobalReportesViaEmail(DmBaseGlobal &global, TieneDerecho tieneDerecho,
                                               QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalReportesViaEmail"));
    setWindowTitle(QStringLiteral("Reportes Email"));
    setIndexDerechos(500);
    setHelpContext(65112);
    auto *f = new QFormLayout(areaCliente());
    const auto edit = [this, f](int numero, const char *caption) {
        auto *e = creaGlobal<VelaEdit>(numero, areaCliente());
        e->setMaxLength(255);
        e->setMinimumWidth(300);
        agregaFila(f, QString::fromUtf8(caption), e);
        return e;
    };
    edit(152, "Servidor de correos:");
    auto *puerto = creaGlobal<VelaNumero>(303, areaCliente());
    puerto->setMascaraNumerica(MascaraNumerica::mnDias);
    puerto->setMaximumWidth(90);
    agregaFila(f, QStringLiteral("Puerto:"), puerto);
    edit(153, "ID. Usuario:");
    m_clave = edit(302, "Clave:");
    m_clave->setEchoMode(QLineEdit::Password);
    edit(154, "Dirección de email:");
    edit(155, "Descripción del email:");
    edit(156, "Dirección para errores:");
    auto *fila = new QWidget(areaCliente());
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    m_plantilla = creaGlobal<VelaEdit>(157, fila);
    auto *buscar = new QPushButton(QStringLiteral("..."), fila);
    buscar->setObjectName(QStringLiteral("Buscar"));
    buscar->setToolTip(QStringLiteral("Buscar Directorio"));
    buscar->setFixedWidth(28);
    h->addWidget(m_plantilla, 1);
    h->addWidget(buscar);
    agregaFila(f, QStringLiteral("Plantilla default:"), fila)->setBuddy(m_plantilla);
    m_autenticacion = agregaLista(f, 308, QStringLiteral("Autenticación:"), ListasFijas::lfAuthCardoEmail,
                                  areaCliente(), 1);
    auto *seguridad = creaGlobal<VelaKeyCombo>(kGlobalSeguridadCorreo, areaCliente());
    QStringList opciones;
    for (const QString &texto : textosSeguridadEmail()) {
        opciones << QStringLiteral("%1=%2").arg(opciones.size()).arg(texto);
    }
    seguridad->setLista(opciones);
    agregaFila(f, QString::fromUtf8("Seguridad de la conexión:"), seguridad);
    connect(buscar, &QPushButton::clicked, this, [this] { buscarPlantilla(); });
}

void GlobalReportesViaEmail::cargar()
{
    BaseGlobal::cargar();
    m_clave->setText(claveCorreoLeida(m_clave->text()));
}

void GlobalReportesViaEmail::descargar()
{
    const QString clave = m_clave->text();
    m_clave->setText(claveCorreoGuardada(clave));
    BaseGlobal::descargar();
    m_clave->setText(clave);
}

void GlobalReportesViaEmail::formShow()
{
    BaseGlobal::formShow();
    if (m_autenticacion->currentIndex() < 0) {
        m_autenticacion->setCurrentIndex(0);
    }
}

QString GlobalReportesViaEmail::textoPlantilla(const QString &archivo, const QString &carpetaPlantillas)
{
    const auto sinSeparador = [](QString ruta) {
        ruta = QDir::fromNativeSeparators(ruta);
        while (ruta.size() > 1 && ruta.endsWith(QLatin1Char('/'))) {
            ruta.chop(1);
        }
        return ruta.toUpper();
    };
    const QFileInfo info(QDir::fromNativeSeparators(archivo));
    if (!carpetaPlantillas.trimmed().isEmpty() &&
        sinSeparador(info.path()) == sinSeparador(carpetaPlantillas)) {
        return info.fileName();
    }
    return QDir::toNativeSeparators(archivo);
}

void GlobalReportesViaEmail::buscarPlantilla()
{
    const QString carpeta = dmGlobal().getGlobalString(61);
    QString nombre = m_plantilla->text().trimmed();
    if (nombre.isEmpty()) {
        nombre = QString::fromLatin1(kReportesEmailPlantillaOmision);
    }
    QFileDialog dialogo(this, QString(), carpeta, QString::fromUtf8(kReportesEmailFiltro));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.selectFile(nombre);
    if (ejecutaModal(dialogo) == mrOk && !dialogo.selectedFiles().isEmpty()) {
        m_plantilla->setText(textoPlantilla(dialogo.selectedFiles().constFirst(), carpeta));
    }
}

} // namespace cardo
