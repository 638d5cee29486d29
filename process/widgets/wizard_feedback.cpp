/*
 * Builds and shows the closing dialog of a process run from the ProcessInfo that the caller fills
 * through processData(). The constructor lays out the read-only boxes once; showProcessInfo
 * decides whether the run is shown, lets preparaVista copy it into the boxes, runs the dialog
 * modally and turns the button pressed into a folio or 0. Messages and the generated file are set
 * before showing: the messages are cleared after the dialog closes, while the file stays until
 * setArchivoGenerado is called again.
 */
#include "process/widgets/wizard_feedback.h"

#include "foundation/client_tools.h"
#include "foundation/date_format.h"
#include "foundation/number_format.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/documentos_blob.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/calculos_proceso.h"
#include "ui/core/sonido.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace cardo {

static const char *const kFeedbackCaption = "Wizard Terminado";
static const char *const kFeedbackVerBitacora = "&Ver Bitácora";
static const char *const kFeedbackVerBitacoraHint = "Acceder a la  Bitácora del Proceso";
static const char *const kFeedbackErrorCaption = "¡ Error En Proceso !";
static const char *const kFeedbackErrorTexto = "Se Encontró Un Error En El Proceso";
static const char *const kFeedbackIncompleto = "¡ Proceso Incompleto !";
static const char *const kFeedbackTerminado = "¡ Proceso Terminado !";
static const char *const kFeedbackCancelado = "¡ Proceso Cancelado !";
static const char *const kFeedbackConErrores = "¡ Proceso Con Errores !";
// Minutes are written nn, because the letter m belongs to the month here (mmm).
static const char *const kFeedbackFechaHora = "hh:nn:ss AM/PM dd/mmm/yy";
static constexpr int kFeedbackAltura = 315;

namespace {

// Read-only alone would still let a click or the Tab key enter the box; NoFocus leaves the
// keyboard to the buttons.
QLineEdit *feedbackCaja(const char *nombre, QWidget *parent)
{
    auto *caja = new QLineEdit(parent);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    return caja;
}

QLabel *feedbackEtiqueta(const char *texto, QWidget *parent)
{
    return new QLabel(QString::fromUtf8(texto), parent);
}

// "Terminó Con %d Error%s" and the like: no suffix for one.
QString feedbackCuenta(const char *formato, int cuenta, const char *plural)
{
    // The first arg fills %1 with the count and the second fills %2 with the suffix: with "Terminó
    // Con %1 Error%2" and "es", 1 gives "Terminó Con 1 Error" and 3 gives "Terminó Con 3 Errores".
    return QString::fromUtf8(formato).arg(cuenta).arg(cuenta == 1 ? QString() : QString::fromLatin1(plural));
}

// 1, 2 and 3 rise in severity (information, warning, error); 0 and whatever else is passed give
// the confirmation picture.
QPixmap feedbackImagen(int indice)
{
    switch (indice) {
    case 1:
        return imagenTipo(MsgDlgType::mtInformation);
    case 2:
        return imagenTipo(MsgDlgType::mtWarning);
    case 3:
        return imagenTipo(MsgDlgType::mtError);
    default:
        return imagenTipo(MsgDlgType::mtConfirmation);
    }
}

} // namespace

WizardFeedback::WizardFeedback(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("WizardFeedback"));
    setWindowTitle(QString::fromUtf8(kFeedbackCaption));
    QWidget *area = areaCliente();
    m_imagen = new QLabel(area);
    m_imagen->setObjectName(QStringLiteral("Imagen"));
    m_imagen->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_proceso = feedbackCaja("Proceso", area);
    m_folio = feedbackCaja("Folio", area);
    m_status = feedbackCaja("Status", area);
    m_inicio = feedbackCaja("Inicio", area);
    m_fin = feedbackCaja("Fin", area);
    m_duracion = feedbackCaja("Duracion", area);
    m_maximo = feedbackCaja("Maximo", area);
    m_avance = feedbackCaja("Avance", area);
    m_empleado = feedbackCaja("Empleado", area);
    m_maximoLbl = feedbackEtiqueta("Empleados:", area);
    m_maximoLbl->setObjectName(QStringLiteral("MaximoLBL"));
    m_avanceLbl = feedbackEtiqueta("Avance:", area);
    m_mensajesLbl = feedbackEtiqueta("Mensajes:", area);
    m_mensajes = new QPlainTextEdit(area);
    m_mensajes->setObjectName(QStringLiteral("Mensajes"));
    m_mensajes->setReadOnly(true);
    m_mensajes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mensajes->setMinimumHeight(80);

    auto *campos = new QGridLayout;
    campos->setHorizontalSpacing(8);
    campos->setVerticalSpacing(4);
    // A row uses either a text, for which a label is made here, or the label passed in propia. The
    // second way serves the labels that preparaVista renames or hides later and that therefore
    // need a member pointer.
    const auto fila = [&](int r, const char *etiqueta, QWidget *control, QLabel *propia = nullptr) {
        QLabel *label = propia ? propia : feedbackEtiqueta(etiqueta, area);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        campos->addWidget(label, r, 0);
        campos->addWidget(control, r, 1);
    };
    fila(0, "Proceso:", m_proceso);
    fila(1, "Folio:", m_folio);
    fila(2, "Status:", m_status);
    fila(3, "Inició:", m_inicio);
    fila(4, "Terminó:", m_fin);
    fila(5, "Duración:", m_duracion);
    fila(6, nullptr, m_maximo, m_maximoLbl);
    fila(7, nullptr, m_avance, m_avanceLbl);
    fila(8, "Último:", m_empleado);
    m_mensajesLbl->setAlignment(Qt::AlignRight | Qt::AlignTop);
    campos->addWidget(m_mensajesLbl, 9, 0);
    campos->addWidget(m_mensajes, 9, 1);
    campos->setColumnStretch(1, 1);
    // The message row takes the spare height, so a taller dialog shows more messages.
    campos->setRowStretch(9, 1);

    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(10, 10, 10, 6);
    layout->setSpacing(10);
    layout->addWidget(m_imagen);
    layout->addLayout(campos, 1);

    cancelar()->setText(QString::fromUtf8(kFeedbackVerBitacora));
    cancelar()->setToolTip(QString::fromUtf8(kFeedbackVerBitacoraHint));
    cancelar()->setIcon(QIcon()); // the base's cancel mark would say the opposite of what it does
    // Cuts the connections this button already had to the dialog. Otherwise a cancel handler of
    // the base would run beside the one added next, and the dialog could close with a result other
    // than mrYes.
    cancelar()->disconnect(this);
    connect(cancelar(), &QPushButton::clicked, this, [this] { done(mrYes); });
    m_imagen->setPixmap(feedbackImagen(0));
    resize(460, kFeedbackAltura);
}

void WizardFeedback::setArchivoGenerado(const QString &archivo)
{
    m_archivoGenerado = archivo;
    // The button is made at the first call; later calls change only the path and the visibility.
    // Its handler reads m_archivoGenerado at the click, so it works with the latest path.
    if (m_abreUbicacion == nullptr) {
        m_abreUbicacion = new QPushButton(QString::fromUtf8("  &Abrir ubicación"), ok()->parentWidget());
        m_abreUbicacion->setObjectName(QStringLiteral("AbreUbicacion"));
        m_abreUbicacion->setToolTip(QString::fromUtf8("Abre ubicación del archivo generado"));
        // In a dialog a focused auto-default button takes over the Return key; turned off, Return
        // stays with the default that preparaVista chooses.
        m_abreUbicacion->setAutoDefault(false);
        if (auto *botones = qobject_cast<QBoxLayout *>(ok()->parentWidget()->layout())) {
            botones->insertWidget(botones->indexOf(ok()), m_abreUbicacion);
        }
        connect(m_abreUbicacion, &QPushButton::clicked, this, [this] {
            // Tested at the click and not when the path is set, since the file can be moved or
            // deleted while the dialog is open.
            if (QFileInfo::exists(m_archivoGenerado)) {
                muestraEnCarpeta(m_archivoGenerado);
            } else {
                dialogoError(QString::fromUtf8("¡ Error al abrir archivo !"),
                             QStringLiteral("No existe el archivo en la ruta: %1").arg(m_archivoGenerado), 0);
            }
        });
    }
    m_abreUbicacion->setVisible(!archivo.isEmpty());
}

void WizardFeedback::setMensajes(const QString &texto)
{
    // replace changes a string in place, hence the copy of the constant argument.
    m_mensajes->setPlainText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString WizardFeedback::velocidadProcesoTexto(int maximo, DateTime inicio, DateTime fin)
{
    return CalculosProceso::velocidadProcesoTexto(maximo, inicio, fin);
}

// Reads m_processData and the messages already set, so it has to run after both are in place. The
// status decides caption, text, colour, picture and default button; the remaining boxes are filled
// in the same way for every status.
void WizardFeedback::preparaVista()
{
    cancelar()->setVisible(m_verBitacora);
    QPushButton *porOmision = ok();
    QString estado;
    // Red, the confirmation picture and OK as the default button are the starting values; a case
    // changes only what differs.
    QColor color = Qt::red;
    int imagen = 0;
    const ProcessInfo &info = m_processData;
    switch (info.status()) {
    // A run still marked as executing reads in two ways: with the log button on show it is
    // incomplete, without it the run is presented as finished with no employees.
    case ProcessStatus::epsEjecutando:
        setWindowTitle(QString::fromUtf8(m_verBitacora ? kFeedbackIncompleto : kFeedbackTerminado));
        estado = m_verBitacora ? QStringLiteral("No Ha Terminado") : QStringLiteral("Sin Empleados");
        break;
    case ProcessStatus::epsOK:
        setWindowTitle(QString::fromUtf8(kFeedbackTerminado));
        // The gravest kind present decides alone: 2 errors and 5 warnings give "Terminó Con 2
        // Errores" with the error picture, and the warnings are not mentioned.
        if (info.totalErrores() > 0) {
            estado = feedbackCuenta("Terminó Con %1 Error%2", info.totalErrores(), "es");
            imagen = 3;
        } else if (info.totalAdvertencias() > 0) {
            estado = feedbackCuenta("Terminó Con %1 Advertencia%2", info.totalAdvertencias(), "s");
            color = Qt::darkGreen;
            imagen = 2;
        } else if (info.totalAvisos() > 0) {
            estado = feedbackCuenta("Terminó Con %1 Aviso%2", info.totalAvisos(), "s");
            color = Qt::blue;
            imagen = 1;
        } else if (info.totalEventos() > 0) {
            estado = feedbackCuenta("Terminó Con %1 Mensaje%2", info.totalEventos(), "s");
            color = Qt::blue;
            imagen = 1;
        } else {
            estado = QString::fromUtf8("Terminó Con Exito");
            color = Qt::black;
            imagen = 1;
        }
        break;
    case ProcessStatus::epsCancelado:
        setWindowTitle(QString::fromUtf8(kFeedbackCancelado));
        estado = QString::fromUtf8("Fué Cancelado");
        imagen = 2;
        // After a cancelled or failed run Return leads to the log, provided its button is shown.
        porOmision = m_verBitacora ? cancelar() : ok();
        break;
    case ProcessStatus::epsError:
        setWindowTitle(QString::fromUtf8(kFeedbackConErrores));
        estado = QString::fromUtf8("Terminó Con Errores");
        imagen = 3;
        porOmision = m_verBitacora ? cancelar() : ok();
        break;
    // showProcessInfo answers this status with an error box before it gets here, so the case
    // serves direct calls of preparaVista. It keeps the status text and colour on show; -1 leaves
    // the picture and null leaves the default button untouched.
    case ProcessStatus::epsCatastrofico:
        estado = m_status->text();
        color = m_status->palette().color(QPalette::Text);
        imagen = -1;
        porOmision = nullptr;
        break;
    }
    m_status->setText(estado);
    QPalette paleta = m_status->palette();
    paleta.setColor(QPalette::Text, color);
    m_status->setPalette(paleta);
    if (imagen >= 0) {
        m_imagen->setPixmap(feedbackImagen(imagen));
    }
    if (porOmision) {
        ok()->setDefault(porOmision == ok());
        cancelar()->setDefault(porOmision == cancelar());
        porOmision->setFocus();
    }

    m_folio->setText(QString::number(info.folio()));
    m_proceso->setText(nombreProceso(info.proceso()));
    m_inicio->setText(formatDateTime(QString::fromLatin1(kFeedbackFechaHora), info.inicio()));
    m_fin->setText(formatDateTime(QString::fromLatin1(kFeedbackFechaHora), info.fin()));
    m_duracion->setText(tiempoTranscurridoTexto(duracionEntre(info.fin(), info.inicio())));
    m_maximoLbl->setText(objetoDeProceso(info.proceso()) + u':');
    QString maximo = formatFloat(QStringLiteral("#,0"), double(info.maximo())).trimmed();
    const QString velocidad = velocidadProcesoTexto(info.maximo(), info.inicio(), info.fin());
    // The speed is added in brackets only when it could be worked out, so a run without items or
    // duration shows the bare count.
    if (!velocidad.isEmpty()) {
        maximo += QStringLiteral(" ( %1 )").arg(velocidad);
    }
    m_maximo->setText(maximo);
    m_empleado->setText(QString::number(info.empleado()));
    // Without items there is no percentage and the whole row is hidden. With 150 handled of 300
    // the result is 150 * 100 / 300 = 50, shown as "50 %".
    const bool conAvance = info.maximo() >= 1;
    if (conAvance) {
        const double avance = double(info.procesados()) * 100.0 / double(std::max(1, info.maximo()));
        m_avance->setText(formatFloat(QStringLiteral("#0.#"), avance) + QStringLiteral(" %"));
    } else {
        m_avance->clear();
    }
    m_avance->setVisible(conAvance);
    m_avanceLbl->setVisible(conAvance);
    const bool conMensajes = !m_mensajes->toPlainText().isEmpty();
    m_mensajes->setVisible(conMensajes);
    m_mensajesLbl->setVisible(conMensajes);
    // Without messages the dialog shrinks by the minimum height of the message box: 315 - 80 =
    // 235.
    resize(width(), conMensajes ? kFeedbackAltura : kFeedbackAltura - m_mensajes->minimumHeight());
}

int WizardFeedback::showProcessInfo(bool lMostrar)
{
    // The order of these tests counts: a hidden form keeps silent even about an exception, an
    // exception is reported whatever lMostrar says, and only then may a run that ended OK pass
    // without a dialog.
    if (m_ocultarForma) {
        return 0;
    }
    if (m_processData.status() == ProcessStatus::epsCatastrofico) {
        dialogoError(QString::fromUtf8(kFeedbackErrorCaption),
                     QString::fromUtf8(kFeedbackErrorTexto) + QStringLiteral("\r\n") +
                         nombreProceso(m_processData.proceso()) + QStringLiteral("\r\n") +
                         m_processData.error(),
                     0);
        return 0;
    }
    if (!lMostrar && m_processData.status() == ProcessStatus::epsOK) {
        return 0;
    }
    preparaVista();
    sonidoExclamacion();
    const ModalResult resultado = ejecutaModal(*this);
    m_mensajes->clear();
    return resultado == mrYes ? m_processData.folio() : 0;
}

} // namespace cardo
