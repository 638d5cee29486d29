/*
 * Builds the about box and opens the support export from it. The constructor puts the program
 * icon, the version labels and the export button on a single tab page, with OK below, and takes
 * the data version from the stored context. OK and Escape both end the dialog through done, each
 * with its own result. The export window gets the same context and lives as a child of the box,
 * which keeps only a QPointer to it.
 */
#include "session/widgets/v_acerca_de.h"

#include "foundation/client_tools.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/msg_dlg_types.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

QString textoVersionDatos(const QString &version)
{
    return QString::fromUtf8("Versión Datos: ") +
           (version.isEmpty() ? QStringLiteral("<Indefinida>") : version);
}

VAcercaDe::VAcercaDe(ContextoSoporte contexto, QWidget *parent)
    : QDialog(parent)
    , m_contexto(std::move(contexto))
{
    setObjectName(QStringLiteral("VAcercaDe"));
    setContextoAyuda(this, kAyuda);
    const QString titulo = QApplication::applicationDisplayName();
    setWindowTitle(QStringLiteral("Acerca de %1").arg(titulo));

    // Created without a parent, like the widgets below: addTab and the layouts take them over, and
    // the layout set on this dialog completes the chain. A widget left out of it would be neither
    // shown nor deleted with the dialog.
    auto *paginas = new QTabWidget;
    paginas->setObjectName(QStringLiteral("PageControl"));
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("PageVersion"));
    paginas->addTab(pagina, QString::fromUtf8("Versión"));

    auto *icono = new QLabel;
    icono->setObjectName(QStringLiteral("ProgramIcon"));
    // With no application icon set, the style's computer icon is used, so the label is not left
    // blank.
    const QIcon iconoPrograma = QApplication::windowIcon().isNull()
                                    ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                    : QApplication::windowIcon();
    icono->setPixmap(iconoPrograma.pixmap(48, 48));
    icono->setAlignment(Qt::AlignCenter);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("PanelVersion"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *version = new QLabel(QString::fromUtf8("Versión ") + versionProducto());
    version->setObjectName(QStringLiteral("VersionBuild"));
    auto *build = new QLabel(buildTexto());
    build->setObjectName(QStringLiteral("LblFileVersion"));
    // Read from m_contexto and not from the parameter, which was moved from in the initializer
    // list and may be empty by now.
    auto *datos = new QLabel(textoVersionDatos(m_contexto.versionDatos));
    datos->setObjectName(QStringLiteral("lbServicePackDatos"));
    auto *exporta = new QPushButton(QStringLiteral("Generar información"));
    exporta->setObjectName(QStringLiteral("btnExportaReporte"));
    exporta->setToolTip(QStringLiteral("Crea y almacena reporte para soporte"));
    auto *enPanel = new QVBoxLayout(panel);
    for (QLabel *l : {version, build, datos}) {
        l->setAlignment(Qt::AlignCenter);
        enPanel->addWidget(l);
    }
    enPanel->addWidget(exporta, 0, Qt::AlignCenter);

    auto *enPagina = new QVBoxLayout(pagina);
    enPagina->addWidget(icono);
    enPagina->addWidget(panel);

    auto *ok = new QPushButton(QStringLiteral("   &OK"));
    ok->setObjectName(QStringLiteral("OK_DevEx"));
    ok->setToolTip(QStringLiteral("Aceptar y Escribir Datos"));
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    auto *forma = new QVBoxLayout(this);
    forma->addWidget(paginas);
    forma->addWidget(ok, 0, Qt::AlignRight);
    setMinimumWidth(320);

    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(exporta, &QPushButton::clicked, this, &VAcercaDe::abreExportacion);
}

// QDialog would answer Escape with reject and its own Rejected code. Ending with done(mrCancel)
// gives callers the same family of results that OK uses, and the return keeps the base class from
// handling the key again.
void VAcercaDe::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

void VAcercaDe::abreExportacion()
{
    // Owned by the about box: it closes with it.
    m_exportacion = new ExportarProcesoSoporte(m_contexto, this);
    // The window is deleted when the user closes it, and the QPointer then becomes null by itself,
    // so exportacion() gives nullptr and not a dangling pointer.
    m_exportacion->setAttribute(Qt::WA_DeleteOnClose);
    // show returns at once and the about box stays open. As a child of the box, the window can be
    // used even while the box is modal.
    m_exportacion->show();
}

} // namespace cardo
