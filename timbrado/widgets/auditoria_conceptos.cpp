/*
 * Shows a modal two-page wizard that audits how payroll concepts are set up for stamping: the
 * first page picks the contributor, the second shows the period and runs three steps in order,
 * gathering the data, sending it and downloading the report. The page control asks antesDeMover
 * before a move and refreshes the buttons after it. The audit runs inside the Apply click, and
 * notifica processes pending events between steps so that the window repaints and Cancel can be
 * pressed. m_procesando ties it together: setBotones raises it for the run, Cancel lowers it, and
 * ejecutaAuditoria checks it after each step.
 */
#include "timbrado/widgets/auditoria_conceptos.h"

#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/widgets/dialogo_abrir_archivo.h"
#include "process/widgets/vela_cx_wizard.h"
#include "timbrado/dm_timbrado.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kAudCaption = "Auditar configuración de conceptos";
const char *const kAudTitulo = "Auditoria de configuración de conceptos de nómina.";
const char *const kAudDescripcion1 =
    "Seleccione el contribuyente en la cual desea guardar el registro de la auditoria de configuración.";
const char *const kAudDescripcion2 =
    "Proceso en el cual se examina la configuración de la pestaña de timbrado de cada uno de los conceptos y "
    "se obtiene un reporte con el detalle de las posibles fallas o incidencias.";
// These texts are also the keys of the steps: renglonPaso finds a row by comparing the title with
// them, and ejecutaAuditoria pairs them by index with its list of functions. Adding or reordering
// one means changing both lists together.
const char *const kAudPasos[] = {"1. Recolección de información en Sistema CARDO.",
                                 "2. Envío de configuración de conceptos al administrador de timbrado.",
                                 "3. Descarga de auditoria."};
const char *const kAudSalir = "Salir";
// The state's number is kept on the row beside the icon, because a drawn icon cannot be turned
// back into a state; imagenPaso reads it from here.
const int kAudRolImagen = Qt::UserRole + 1;

// The picture of a step's state: a disc of its colour (pending hollow).
QIcon audImagen(int imagen)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QColor color(160, 160, 160);
    switch (imagen) {
    case WizardAuditarConceptosTimbrado::kImagenTermino:
        color = QColor(46, 139, 87);
        break;
    case WizardAuditarConceptosTimbrado::kImagenFallo:
        color = QColor(200, 30, 30);
        break;
    case WizardAuditarConceptosTimbrado::kImagenProcesando:
        color = QColor(30, 100, 200);
        break;
    case WizardAuditarConceptosTimbrado::kImagenPendiente:
        color = QColor(120, 120, 120);
        break;
    default:
        // Any other number ends here, including kImagenDeshabilitado, and gives a pale grey disc.
        color = QColor(210, 210, 210);
        break;
    }
    p.setPen(QPen(color, 2));
    p.setBrush(imagen == WizardAuditarConceptosTimbrado::kImagenPendiente ? QBrush(Qt::NoBrush)
                                                                          : QBrush(color));
    // The pen is 2 wide and so reaches 1 pixel beyond the rectangle: the disc covers 1 to 13 of
    // the 14 pixels and its edge is not cut off.
    p.drawEllipse(QRectF(2, 2, 10, 10));
    return QIcon(pixmap);
}

// Builds a page with the white heading band and hands back in cuerpo the empty layout below it,
// where the caller puts the page's own controls. The layout belongs to the page, and cuerpo is
// overwritten on each call, so one page must be filled before the next is made with the same
// variable.
QWidget *audPagina(const QString &descripcion, QWidget *parent, QVBoxLayout *&cuerpo)
{
    auto *pagina = new QWidget(parent);
    auto *capas = new QVBoxLayout(pagina);
    capas->setContentsMargins(0, 0, 0, 0);
    auto *encabezado = new QFrame(pagina);
    encabezado->setObjectName(QStringLiteral("Encabezado"));
    encabezado->setAutoFillBackground(true);
    QPalette fondo = encabezado->palette();
    fondo.setColor(QPalette::Window, Qt::white);
    encabezado->setPalette(fondo);
    auto *titulo = new QLabel(QString::fromUtf8(kAudTitulo), encabezado);
    titulo->setObjectName(QStringLiteral("TituloPagina"));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    auto *texto = new QLabel(descripcion, encabezado);
    texto->setObjectName(QStringLiteral("DescripcionPagina"));
    texto->setWordWrap(true);
    // Reserves room for two lines of wrapped text plus 4 pixels: a line spacing of 15 gives at
    // least 34. A shorter description therefore takes the same minimum height.
    texto->setMinimumHeight(2 * texto->fontMetrics().lineSpacing() + 4);
    auto *cabeza = new QVBoxLayout(encabezado);
    cabeza->setContentsMargins(14, 10, 14, 10);
    cabeza->addWidget(titulo);
    cabeza->addWidget(texto);
    capas->addWidget(encabezado);
    cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(14, 10, 14, 10);
    capas->addLayout(cuerpo, 1);
    return pagina;
}

QPushButton *audBoton(const char *nombre, const char *texto, QWidget *parent)
{
    auto *boton = new QPushButton(QString::fromUtf8(texto), parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the
    // contributor field would then press one of them.
    boton->setAutoDefault(false);
    boton->setMinimumWidth(90);
    return boton;
}

QLabel *audValor(const char *nombre, QWidget *parent)
{
    auto *valor = new QLabel(parent);
    valor->setObjectName(QString::fromLatin1(nombre));
    valor->setFrameShape(QFrame::StyledPanel);
    valor->setMinimumWidth(120);
    return valor;
}

} // namespace

WizardAuditarConceptosTimbrado::WizardAuditarConceptosTimbrado(const ContextoAuditoriaConceptos &contexto,
                                                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_contexto(contexto)
    , m_control(new VelaCXWizard(this))
{
    // Checked before any control is made, because the rest of the constructor uses the module.
    // Throwing here also means the destructor's body, which needs m_contribuyente, does not run.
    if (m_contexto.timbrado == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de timbrado para auditar los conceptos"));
    }
    setObjectName(QStringLiteral("WizardAuditarConceptosTimbradoForm"));
    setWindowTitle(QString::fromUtf8(kAudCaption));
    setModal(true);
    setProperty("ayuda", kAyuda);
    setContextoAyuda(this, kAyuda);
    DmTimbrado &dm = *m_contexto.timbrado;

    m_paginas = new QStackedWidget(this);
    m_paginas->setObjectName(QStringLiteral("dxWizardControl1"));
    QVBoxLayout *cuerpo = nullptr;
    QWidget *primera = audPagina(QString::fromUtf8(kAudDescripcion1), m_paginas, cuerpo);
    primera->setObjectName(QStringLiteral("WizardAuditoriaConceptoRazonSocial"));
    m_contribuyente = new VelaKeyLookup(primera);
    m_contribuyente->setObjectName(QStringLiteral("RS_CODIGO"));
    auto *filaContribuyente = new QFormLayout;
    filaContribuyente->addRow(QStringLiteral("Contribuyente:"), m_contribuyente);
    cuerpo->addLayout(filaContribuyente);
    cuerpo->addStretch(1);
    m_paginas->addWidget(primera);

    QWidget *segunda = audPagina(QString::fromUtf8(kAudDescripcion2), m_paginas, cuerpo);
    segunda->setObjectName(QStringLiteral("WizardAuditoriaConceptoDescarga"));
    m_nombre = audValor("RS_NOMBRE", segunda);
    auto *filaNombre = new QFormLayout;
    filaNombre->addRow(QStringLiteral("Contribuyente:"), m_nombre);
    cuerpo->addLayout(filaNombre);
    auto *periodo = new QGroupBox(QStringLiteral(" Periodo: "), segunda);
    periodo->setObjectName(QStringLiteral("gbPeriodo"));
    m_tipo = audValor("PeriodoTipo", periodo);
    m_numero = audValor("PeriodoNumero", periodo);
    m_del = audValor("PeriodoDel", periodo);
    m_al = audValor("PeriodoAl", periodo);
    m_status = audValor("PeriodoStatus", periodo);
    m_descripcion = audValor("PeriodoDescripcion", periodo);
    auto *datos = new QFormLayout(periodo);
    datos->addRow(QString::fromUtf8("Descripción:"), m_descripcion);
    datos->addRow(QStringLiteral("Tipo:"), m_tipo);
    datos->addRow(QString::fromUtf8("Número:"), m_numero);
    datos->addRow(QStringLiteral("Del:"), m_del);
    datos->addRow(QStringLiteral("Al:"), m_al);
    datos->addRow(QStringLiteral("Status:"), m_status);
    m_pasos = new QListWidget(segunda);
    m_pasos->setObjectName(QStringLiteral("cxCheckListReportes"));
    m_pasos->setSelectionMode(QAbstractItemView::NoSelection);
    m_pasos->setFocusPolicy(Qt::NoFocus);
    QPalette blanco = m_pasos->palette();
    blanco.setColor(QPalette::Base, Qt::white);
    m_pasos->setPalette(blanco);
    m_pasos->setStyleSheet(QStringLiteral("QListWidget::item { padding-left: 3px; }"));
    m_pasos->setWordWrap(true);
    m_pasos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each step takes two rows, its title and an empty one for its status, so step i has its title
    // at row 2i and its status at 2i + 1. renglonPaso, imagenPaso and notifica all count on this
    // layout.
    for (const char *paso : kAudPasos) {
        m_pasos->addItem(QString::fromUtf8(paso));
        m_pasos->addItem(QString());
    }
    auto *fila = new QHBoxLayout;
    auto *columnaPeriodo = new QVBoxLayout;
    columnaPeriodo->addWidget(periodo);
    columnaPeriodo->addStretch(1);
    fila->addLayout(columnaPeriodo);
    fila->addWidget(m_pasos, 1);
    cuerpo->addLayout(fila, 1);
    m_paginas->addWidget(segunda);

    auto *botones = new QFrame(this);
    m_atras = audBoton("Anterior", "&Atras", botones);
    m_siguiente = audBoton("Siguiente", "&Siguiente", botones);
    m_aplicar = audBoton("Aplicar", "&Aplicar", botones);
    m_cancelar = audBoton("Cancelar", "&Cancelar", botones);
    auto *filaBotones = new QHBoxLayout(botones);
    filaBotones->addStretch(1);
    filaBotones->addWidget(m_atras);
    filaBotones->addWidget(m_siguiente);
    filaBotones->addWidget(m_aplicar);
    filaBotones->addWidget(m_cancelar);
    auto *forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 6);
    forma->addWidget(m_paginas, 1);
    forma->addWidget(botones);

    m_control->setPageControl(m_paginas);
    m_control->setBeforeMove([this](int &pagina, bool &puede) { antesDeMover(pagina, puede); });
    // Returning to the first page puts the steps back to pending, so the results of one
    // contributor are not shown for the next. The buttons are worked out after the move because
    // they depend on the current page.
    m_control->setAfterMove([this] {
        if (m_paginas->currentIndex() == 0) {
            reiniciaEstatus();
        }
        setBotones(true);
    });
    connect(m_siguiente, &QPushButton::clicked, this, [this] { m_control->siguiente(); });
    connect(m_atras, &QPushButton::clicked, this, [this] {
        m_aplicar->setEnabled(true);
        // A finished audit leaves this button reading as an exit, which alCancelar takes as leave
        // to close without asking. Going back restores the caption and, with it, the question.
        m_cancelar->setText(QStringLiteral("&Cancelar"));
        m_control->anterior();
    });
    connect(m_aplicar, &QPushButton::clicked, this, &WizardAuditarConceptosTimbrado::alAplicar);
    connect(m_cancelar, &QPushButton::clicked, this, &WizardAuditarConceptosTimbrado::alCancelar);

    VelaLookupDataSet &razones = dm.cdsRSocial();
    razones.conectar();
    m_contribuyente->setLookupDataset(&razones);
    // Keeps the module's data set of legal entities on the one chosen in the lookup. The data set
    // is shared, so this moves its current row for its other users too.
    connect(m_contribuyente, &VelaKeyLookup::validLookup, this, [this, &razones] {
        try {
            razones.locate(QStringLiteral("RS_CODIGO"), m_contribuyente->llave());
        } catch (const Error &) {
            // A failed search leaves the legal entity where it was.
        }
    });
    muestraPeriodo();
    reiniciaEstatus();
    m_paginas->setCurrentIndex(0);
    // Sets the opening state through the same path as later changes: on the first page Next is
    // enabled, Back and Apply are not, and m_procesando is false.
    setBotones(true);
    resize(720, 460);
}

WizardAuditarConceptosTimbrado::~WizardAuditarConceptosTimbrado()
{
    // The data set comes from the stamping module, not from this dialog. The lookup is detached
    // while it still exists, since child widgets are deleted later, by the base class's
    // destructor.
    m_contribuyente->setLookupDataset(nullptr);
}

void WizardAuditarConceptosTimbrado::muestraPeriodo()
{
    // Both callbacks of the context may be left unset; the page then shows a default period with
    // an empty description. A number of 0 or less and empty dates appear as blanks, not as zeros.
    const DatosPeriodo p = m_contexto.periodo ? m_contexto.periodo() : DatosPeriodo();
    const QString descripcion = m_contexto.descripcionPeriodo ? m_contexto.descripcionPeriodo() : QString();
    m_tipo->setText(obtieneElemento(ListasFijas::lfTipoPeriodo, p.tipo));
    m_descripcion->setText(descripcion);
    m_numero->setText(p.numero > 0 ? QString::number(p.numero) : QString());
    const FormatSettings &fs = FormatSettings::current();
    m_del->setText(p.inicio.isEmpty() ? QString() : formatDateTime(fs.longDateFormat, p.inicio));
    m_al->setText(p.fin.isEmpty() ? QString() : formatDateTime(fs.longDateFormat, p.fin));
    m_status->setText(obtieneElemento(ListasFijas::lfStatusTimbrado, int(p.statusTimbrado)));
}

void WizardAuditarConceptosTimbrado::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done on showing and not in the constructor, so the cursor is in the contributor's key each
    // time the dialog appears.
    m_contribuyente->editLlave()->setFocus();
}

// The third title has index 2 and gives row 4, with its status in row 5. A text that is not one of
// the steps gives -1, which notifica ignores.
int WizardAuditarConceptosTimbrado::renglonPaso(const QString &titulo)
{
    for (int i = 0; i < int(std::size(kAudPasos)); ++i) {
        if (titulo == QString::fromUtf8(kAudPasos[i])) {
            return 2 * i;
        }
    }
    return -1;
}

int WizardAuditarConceptosTimbrado::imagenPaso(int paso) const
{
    // Takes the step's index, not its row: step 1 is read from row 2. A step outside the list
    // gives -1.
    const QListWidgetItem *renglon = m_pasos->item(2 * paso);
    return renglon == nullptr ? -1 : renglon->data(kAudRolImagen).toInt();
}

// A disabled step overrides the image passed in, loses its status text and turns grey. Otherwise
// the status is built from both texts: an empty description with the detail "X" reads "Estatus:
// X", which is how a failure shows its reason.
void WizardAuditarConceptosTimbrado::notifica(const QString &titulo, const QString &descripcion,
                                              const QString &detalle, int imagen, bool habilitado)
{
    const int r = renglonPaso(titulo);
    if (r < 0 || r + 1 >= m_pasos->count()) {
        return;
    }
    QListWidgetItem *cabeza = m_pasos->item(r);
    QListWidgetItem *estado = m_pasos->item(r + 1);
    const int mostrada = habilitado ? imagen : kImagenDeshabilitado;
    cabeza->setText(titulo);
    estado->setText(habilitado ? (descripcion.trimmed().isEmpty()
                                      ? QStringLiteral("Estatus: ") + detalle
                                      : QStringLiteral("Estatus: ") + descripcion + u' ' + detalle)
                               : QString());
    cabeza->setData(kAudRolImagen, mostrada);
    cabeza->setIcon(audImagen(mostrada));
    const QColor color = !habilitado                ? QColor(128, 128, 128)
                         : mostrada == kImagenFallo ? QColor(200, 0, 0)
                                                    : Qt::black;
    cabeza->setForeground(color);
    estado->setForeground(color);
    // The audit holds the interface thread, so without this the new state would not be painted
    // before the next step starts. It also delivers clicks, so Cancel can run inside this call and
    // change m_procesando and m_cancelado before it returns.
    QApplication::processEvents();
}

void WizardAuditarConceptosTimbrado::reiniciaEstatus()
{
    for (const char *paso : kAudPasos) {
        notifica(QString::fromUtf8(paso), QString(), QString(), kImagenPendiente, true);
    }
}

// Enabling the buttons and ending the run are one operation here: false marks the audit as running
// and true as finished. On the second of the two pages, true enables Back and Apply but not Next.
// Calling it with true during a run would look like a cancellation to ejecutaAuditoria.
void WizardAuditarConceptosTimbrado::setBotones(bool habilitar)
{
    const bool ultima = m_paginas->currentIndex() == m_paginas->count() - 1;
    m_siguiente->setEnabled(habilitar && !ultima);
    m_atras->setEnabled(habilitar && m_paginas->currentIndex() > 0);
    // Apply runs the audit from the last page only.
    m_aplicar->setEnabled(habilitar && ultima);
    m_procesando = !habilitar;
}

void WizardAuditarConceptosTimbrado::antesDeMover(int &pagina, bool &puede)
{
    // Only a forward move is checked, so the user can go back whatever the contributor field
    // holds.
    if (!m_control->adelante()) {
        return;
    }
    if (m_contribuyente->llave().trimmed().isEmpty()) {
        dialogoError(windowTitle(), QString::fromUtf8("El contribuyente no puede quedar vacío."), 0);
        puede = false;
        return;
    }
    VelaLookupDataSet &razones = m_contexto.timbrado->cdsRSocial();
    // The contributor number is read only if the search succeeded, since a failed one leaves
    // another row current. An entity that exists but has a number of 0 or less has not been
    // registered with the service and is refused as well.
    const bool registrado = razones.locate(QStringLiteral("RS_CODIGO"), m_contribuyente->llave().trimmed()) &&
                            razones.field(QStringLiteral("RS_CONTID")).asInteger() > 0;
    if (!registrado) {
        dialogoError(windowTitle(),
                     QString::fromUtf8("El contribuyente no está registrado, no es posible continuar."), 0);
        puede = false;
        return;
    }
    // Depends on the search above having left the data set on the chosen entity.
    m_nombre->setText(razones.field(QStringLiteral("RS_NOMBRE")).asString());
    pagina = m_paginas->currentIndex() + 1;
}

// The steps pass their data along through shared variables: the first fills sXML, the second sends
// it and fills m_respuesta, and the third downloads the file named there. The loop stops at the
// first failure, so a step can rely on the results of those before it.
bool WizardAuditarConceptosTimbrado::ejecutaAuditoria()
{
    DmTimbrado &dm = *m_contexto.timbrado;
    QString sXML;
    QString sError;
    const QString carpeta = m_contexto.carpetaTemporal ? m_contexto.carpetaTemporal() : QDir::tempPath();
    const std::function<bool()> pasos[] = {
        [&] { return dm.obtieneInformacionConceptosTimbrado(sXML, sError); },
        [&] { return dm.lanzaPeticionWSAuditoriaConceptos(sXML, sError, m_respuesta, this); },
        [&] {
            Resultado &r = m_respuesta.resultado;
            if (r.archivoUrl.trimmed().isEmpty()) {
                return false;
            }
            const QString ruta =
                dm.descargaArchivoAuditoria(r.archivoUrl, carpeta, r.archivoNombre1, sError, this);
            if (ruta.isEmpty()) {
                return false;
            }
            // From here the two fields describe the local copy: the folder and the path of the
            // downloaded file, which alAplicar gives to the closing dialog. The download address
            // is gone, so a new run depends on the second step filling the answer again.
            r.archivoUrl = carpeta;
            r.archivoNombre1 = ruta;
            return true;
        },
    };
    for (int i = 0; i < int(std::size(pasos)); ++i) {
        const QString titulo = QString::fromUtf8(kAudPasos[i]);
        notifica(titulo, QStringLiteral("Procesando..."), QString(), kImagenProcesando, true);
        // Cleared for each step so that a message left by an earlier one is not shown as the
        // reason of a later failure.
        sError.clear();
        // The flag is read after the step returns, so a step that succeeded is still marked as
        // failed when the user cancelled meanwhile, and the next one does not start.
        if (!pasos[i]() || !m_procesando) {
            notifica(titulo, QString(), sError, kImagenFallo, true);
            return false;
        }
        notifica(titulo, QString::fromUtf8("Terminó"), QString(), kImagenTermino, true);
    }
    return true;
}

void WizardAuditarConceptosTimbrado::alAplicar()
{
    m_aplicar->setEnabled(true);
    // Must come before the audit starts: it raises m_procesando, and with that flag down the first
    // step would be taken as cancelled.
    setBotones(false);
    QApplication::processEvents();
    const bool ok = ejecutaAuditoria();
    // Success alone is not enough: the last step's final notice processes events after
    // m_procesando was checked, so a cancellation arriving there leaves ok true and shows only in
    // m_cancelado.
    if (ok && !m_cancelado) {
        DialogAbrirArchivo fin;
        fin.setTituloVentana(windowTitle());
        fin.setArchivoUrl(m_respuesta.resultado.archivoUrl);
        fin.setArchivoNombre1(m_respuesta.resultado.archivoNombre1);
        fin.showDialogoAbrirArchivo(true);
        m_cancelar->setText(QString::fromUtf8(kAudSalir));
    }
    setBotones(true);
    QApplication::processEvents();
    // Has to follow setBotones(true), which enables Apply on the last page. The audit is thus not
    // repeated in place; going back and forward again makes it available.
    m_aplicar->setEnabled(false);
    // A close requested during the run is carried out only now, when no step is using the dialog's
    // members any more.
    if (m_cerrarAlTerminar) {
        done(QDialog::Rejected);
    }
}

void WizardAuditarConceptosTimbrado::alCancelar()
{
    if (m_procesando) {
        // The wizard closes once the running step returns, whatever the answer.
        m_cerrarAlTerminar = true;
        if (dialogoConfirma(windowTitle(),
                            QStringLiteral("¿Desea cancelar el proceso de auditoria de conceptos?"), 0,
                            MsgDlgBtn::mbNo)) {
            // Lowering the flag is the signal to stop; ejecutaAuditoria sees it when the current
            // step returns. m_cancelado stays set, so the closing dialog is not shown either.
            m_procesando = false;
            m_cancelado = true;
            m_cancelar->setEnabled(false);
            QApplication::processEvents();
        }
        return;
    }
    // The button's caption serves as the state: once an audit has finished it reads kAudSalir, and
    // the wizard closes without a question. Changing the caption elsewhere would change this
    // behaviour.
    if (m_cancelar->text() != QString::fromUtf8(kAudSalir)) {
        if (!dialogoConfirma(windowTitle(),
                             QString::fromUtf8("¿Está seguro de cancelar y salir del proceso?"), 0,
                             MsgDlgBtn::mbNo)) {
            return;
        }
        m_cancelado = true;
    }
    // Calls done directly because reject is overridden to come back to this method and would
    // recurse without end.
    done(QDialog::Rejected);
}

void WizardAuditarConceptosTimbrado::reject()
{
    // Escape and the title bar's close go through Cancel's questions.
    alCancelar();
}

} // namespace cardo
