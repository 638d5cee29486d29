/*
 * Builds the wizard form and turns its clicks and keys into moves of the page control held in
 * m_wizard. A click goes to botonPresionado, which asks m_wizard to move, run or cancel; when the
 * visible page changes, the stack's currentChanged signal leads to paginaCambiada, which sets the
 * header and the buttons. The header texts travel with the pages as dynamic properties, so no
 * separate table has to follow the page order. Showing the form goes back to the first page, so
 * one object can be shown more than once.
 */
#include "process/widgets/cx_wizard_basico.h"

#include "foundation/widgets/vela_dialogo.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace cardo {

static const char *const kWizBasicoParamTitulo = "Título del Proceso<Modificar>";
static const char *const kWizBasicoParamDescrip = "Descripcion del Proceso <Modificar>";
static const char *const kWizBasicoEjecTitulo = "Presione Aplicar para iniciar el proceso";
static const char *const kWizBasicoEjecDescrip =
    "Al iniciar el proceso se cerrará el asistente, al concluir recibirá una notificación presentando la "
    "bitácora con los resultados del proceso.";
static const char *const kWizBasicoConfirmaCancelar = "¿ Está seguro de cancelar y salir del proceso ?";
static const char *const kWizBasicoTituloProp = "cardoTituloPagina";
static const char *const kWizBasicoDescripProp = "cardoDescripcionPagina";

namespace {

QPushButton *wizBasicoBoton(const char *nombre, const char *texto, QWidget *parent)
{
    auto *boton = new QPushButton(QString::fromUtf8(texto), parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    // A push button inside a dialog is auto-default unless told otherwise and would take Enter for
    // itself; off, the key reaches keyPressEvent, which holds the Enter rules.
    boton->setAutoDefault(false);
    boton->setMinimumWidth(90);
    return boton;
}

} // namespace

CxWizardBasico::CxWizardBasico(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    auto *encabezado = new QFrame(this);
    encabezado->setObjectName(QStringLiteral("Encabezado"));
    // A child widget paints its own Window colour only with this set; without it the white palette
    // below would not show.
    encabezado->setAutoFillBackground(true);
    QPalette fondo = encabezado->palette();
    fondo.setColor(QPalette::Window, Qt::white);
    encabezado->setPalette(fondo);
    m_titulo = new QLabel(encabezado);
    m_titulo->setObjectName(QStringLiteral("TituloPagina"));
    QFont negrita = m_titulo->font();
    negrita.setBold(true);
    m_titulo->setFont(negrita);
    m_descripcion = new QLabel(encabezado);
    m_descripcion->setObjectName(QStringLiteral("DescripcionPagina"));
    m_descripcion->setWordWrap(true);
    // Room for two lines of description: a wrapped label does not tell the layout its height.
    m_descripcion->setMinimumHeight(2 * m_descripcion->fontMetrics().lineSpacing() + 4);
    m_descripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *cabeza = new QVBoxLayout(encabezado);
    cabeza->setContentsMargins(14, 10, 14, 10);
    cabeza->addWidget(m_titulo);
    cabeza->addWidget(m_descripcion);

    m_paginas = new QStackedWidget(this);
    m_paginas->setObjectName(QStringLiteral("WizardControl"));
    m_parametros = new QWidget(m_paginas);
    m_parametros->setObjectName(QStringLiteral("Parametros"));
    m_ejecucion = new QWidget(m_paginas);
    m_ejecucion->setObjectName(QStringLiteral("Ejecucion"));
    // The first widget added becomes the current page, so Parametros is already current when its
    // header is set below. Ejecucion has to stay last: paginaCambiada shows Aplicar by position,
    // not by page.
    m_paginas->addWidget(m_parametros);
    m_paginas->addWidget(m_ejecucion);
    setEncabezado(m_parametros, QString::fromUtf8(kWizBasicoParamTitulo),
                  QString::fromUtf8(kWizBasicoParamDescrip));
    setEncabezado(m_ejecucion, QString::fromUtf8(kWizBasicoEjecTitulo),
                  QString::fromUtf8(kWizBasicoEjecDescrip));

    m_grupoParametros = new QGroupBox(QString::fromUtf8("Parámetros "), m_ejecucion);
    m_grupoParametros->setObjectName(QStringLiteral("GrupoParametros"));
    auto *caja = new QGroupBox(m_ejecucion);
    caja->setObjectName(QStringLiteral("cxGroupBox1"));
    m_advertencia = new QLabel(QStringLiteral("Advertencia"), caja);
    m_advertencia->setObjectName(QStringLiteral("Advertencia"));
    m_advertencia->setWordWrap(true);
    m_advertencia->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_advertencia->setAutoFillBackground(true);
    QPalette tip = m_advertencia->palette();
    tip.setColor(QPalette::Window, QColor(255, 255, 225));
    m_advertencia->setPalette(tip);
    auto *cajaLayout = new QHBoxLayout(caja);
    cajaLayout->addWidget(m_advertencia);
    auto *ejecucion = new QVBoxLayout(m_ejecucion);
    ejecucion->addWidget(m_grupoParametros, 1);
    ejecucion->addWidget(caja);

    auto *botones = new QFrame(this);
    m_anterior = wizBasicoBoton("Anterior", "&Atras", botones);
    m_siguiente = wizBasicoBoton("Siguiente", "&Siguiente", botones);
    m_salir = wizBasicoBoton("Salir", "&Cancelar", botones);
    m_ejecutar = wizBasicoBoton("Ejecutar", "A&plicar", botones);
    auto *fila = new QHBoxLayout(botones);
    fila->setContentsMargins(8, 6, 8, 8);
    fila->addStretch(1);
    fila->addWidget(m_anterior);
    fila->addWidget(m_siguiente);
    fila->addWidget(m_ejecutar);
    fila->addWidget(m_salir);

    auto *forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(0);
    forma->addWidget(encabezado);
    forma->addWidget(m_paginas, 1);
    forma->addWidget(botones);

    // The control gets the stack once both fixed pages are in it. The cancel handler gives its
    // answer back through lOk.
    m_wizard.setPageControl(m_paginas);
    m_wizard.setAlCancelar([this](bool &lOk) {
        lOk =
            dialogoConfirma(windowTitle(), QString::fromUtf8(kWizBasicoConfirmaCancelar), 0, MsgDlgBtn::mbNo);
    });
    // The lambda copies the pointer boton, since the loop variable is gone by the time a click
    // arrives.
    for (QPushButton *boton : {m_anterior, m_siguiente, m_salir, m_ejecutar}) {
        connect(boton, &QPushButton::clicked, this, [this, boton] { botonPresionado(boton); });
    }
    connect(m_paginas, &QStackedWidget::currentChanged, this, &CxWizardBasico::paginaCambiada);
    resize(520, 420);
    // Called by hand: the calls made through setEncabezado above returned early because the
    // buttons did not exist yet, and the signal was connected after the pages were added.
    paginaCambiada();
}

// Inserting at Ejecucion's index pushes that page one place back. With the two fixed pages, the
// first page added gets index 1 and Ejecucion moves to 2; the next one gets 2 and Ejecucion moves
// to 3, so pages stand in the order they were added.
int CxWizardBasico::agregaPagina(QWidget *pagina, const QString &titulo, const QString &descripcion)
{
    setEncabezado(pagina, titulo, descripcion);
    return m_paginas->insertWidget(m_paginas->indexOf(m_ejecucion), pagina);
}

void CxWizardBasico::setEncabezado(QWidget *pagina, const QString &titulo, const QString &descripcion)
{
    pagina->setProperty(kWizBasicoTituloProp, titulo);
    pagina->setProperty(kWizBasicoDescripProp, descripcion);
    // For a page that is not current the texts just wait in its properties until paginaCambiada
    // reads them.
    if (pagina == m_paginas->currentWidget()) {
        paginaCambiada();
    }
}

// Buttons follow from the index alone. With three pages, index 0 has Atras disabled and Siguiente
// shown, index 1 has both enabled, and index 2 hides Siguiente and shows Aplicar in its place.
void CxWizardBasico::paginaCambiada()
{
    QWidget *pagina = m_paginas->currentWidget();
    // m_anterior is still null while the constructor sets the first headers; it stands for the
    // four buttons, which are created together.
    if (pagina == nullptr || m_anterior == nullptr) {
        return;
    }
    m_titulo->setText(pagina->property(kWizBasicoTituloProp).toString());
    m_descripcion->setText(pagina->property(kWizBasicoDescripProp).toString());
    const int i = m_paginas->currentIndex();
    m_anterior->setEnabled(i > 0);
    m_siguiente->setEnabled(i < m_paginas->count() - 1);
    m_ejecutar->setVisible(i == m_paginas->count() - 1);
    m_siguiente->setVisible(i < m_paginas->count() - 1);
}

void CxWizardBasico::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_wizard.reset();
    // Undoes the disabling done in botonPresionado, so a form shown again can run again.
    m_ejecutar->setEnabled(true);
    m_wizard.primero();
}

void CxWizardBasico::botonPresionado(QPushButton *boton)
{
    if (boton == m_ejecutar) {
        // Disabled before the run starts, so that a second click cannot start it twice. Within
        // this class it is showEvent that enables it again.
        m_ejecutar->setEnabled(false);
        m_wizard.ejecutar();
    } else if (boton == m_siguiente) {
        if (m_wizard.saltoEspecial()) {
            // A wizard that reports a special jump chooses the target page itself. Otherwise
            // saltarAdelante is tried with the next index, and if it returns false that page is
            // activated directly. Siguiente is hidden on the last page, so the index plus one
            // stays within the stack.
            m_wizard.saltarAdelanteEspecial(VelaCXWizard::Boton::Next);
        } else if (!m_wizard.saltarAdelante(m_paginas->currentIndex() + 1)) {
            m_wizard.activa(m_paginas->currentIndex() + 1);
        }
    } else if (boton == m_anterior) {
        if (m_wizard.saltoEspecial()) {
            m_wizard.saltarAtrasEspecial(VelaCXWizard::Boton::Back);
        } else {
            m_wizard.anterior();
        }
    } else if (boton == m_salir) {
        m_wizard.cancelar();
        // The form closes only if the wizard counts as cancelled after the question; otherwise it
        // stays on the same page.
        if (m_wizard.cancelado()) {
            reject();
        }
    }
}

void CxWizardBasico::mueveFoco(bool atras)
{
    // focusNextPrevChild takes true for forward, hence the negation.
    focusNextPrevChild(!atras);
}

void CxWizardBasico::keyPressEvent(QKeyEvent *event)
{
    // Goes straight to reject, without the question that the Cancelar button asks.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget *foco = focusWidget();
        if (auto *boton = qobject_cast<QPushButton *>(foco)) {
            // Needed because the wizard's buttons are not auto-default and so do not react to
            // Enter themselves.
            boton->click();
        } else if (qobject_cast<QAbstractItemView *>(foco) == nullptr &&
                   qobject_cast<QPlainTextEdit *>(foco) == nullptr &&
                   qobject_cast<QTextEdit *>(foco) == nullptr) {
            mueveFoco(event->modifiers().testFlag(Qt::ShiftModifier));
        }
        // Accepted even when a list or memo has the focus and nothing was done here; passed on,
        // QDialog would look for a default button to press.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cardo
