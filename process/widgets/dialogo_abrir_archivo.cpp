/*
 * Decides what the two buttons of the download's end dialog do and which result each one closes
 * with. showDialogoAbrirArchivo runs the dialog modally; a click goes to irAUbicacion or abrir,
 * both of which work on the path in m_archivoNombre1 and end in done. The path and the window
 * title must therefore be set before the dialog is shown.
 */
#include "process/widgets/dialogo_abrir_archivo.h"

#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/modal_script.h"
#include "ui/core/sonido.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace cardo {

// Looks at the last suffix only, ignoring case: "Datos.2.PDF" gives "pdf" and passes, while a name
// without a suffix gives an empty text and fails.
bool DialogAbrirArchivo::esTipoDescargaPermitido(const QString &archivo)
{
    static const QStringList tipos = {QStringLiteral("zip"), QStringLiteral("pdf"), QStringLiteral("xlsx"),
                                      QStringLiteral("xls"), QStringLiteral("csv")};
    return tipos.contains(QFileInfo(archivo).suffix().toLower());
}

DialogAbrirArchivo::DialogAbrirArchivo(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("DialogAbrirArchivo"));
    setWindowTitle(QStringLiteral("Wizard Terminado"));
    QWidget *area = areaCliente();
    m_imagen = new QLabel(area);
    m_imagen->setObjectName(QStringLiteral("Imagen"));
    m_imagen->setPixmap(imagenTipo(MsgDlgType::mtConfirmation));
    m_imagen->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_mensaje = new QLabel(QStringLiteral("El documento de auditoria ha sido descargado."), area);
    m_mensaje->setObjectName(QStringLiteral("Label1"));
    auto *capas = new QHBoxLayout(area);
    capas->addWidget(m_imagen);
    capas->addWidget(m_mensaje, 1);
    ok()->setText(QString::fromUtf8("  &Ir a ubicación"));
    ok()->setToolTip(QString::fromUtf8("Ir a ubicación"));
    cancelar()->setText(QStringLiteral("&Abir"));
    cancelar()->setToolTip(QStringLiteral("Abrir"));
    // The button opens the document: the base's cancel picture would say the opposite.
    cancelar()->setIcon(QIcon());
    cancelar()->setDefault(true);
    ok()->setDefault(false);
    // The connections to this dialog that the base may have made are dropped first; otherwise a
    // click would also run the base's handler beside the new one.
    disconnect(ok(), nullptr, this, nullptr);
    disconnect(cancelar(), nullptr, this, nullptr);
    connect(ok(), &QPushButton::clicked, this, &DialogAbrirArchivo::irAUbicacion);
    connect(cancelar(), &QPushButton::clicked, this, &DialogAbrirArchivo::abrir);
    resize(400, 150);
}

void DialogAbrirArchivo::showEvent(QShowEvent *event)
{
    // Replaces the constructor's caption, since setTituloVentana only stores the text.
    setWindowTitle(m_tituloVentana);
    cancelar()->setVisible(true);
    VelaDlgModal::showEvent(event);
    cancelar()->setFocus();
}

bool DialogAbrirArchivo::showDialogoAbrirArchivo(bool lMostrar)
{
    if (!lMostrar) {
        return false;
    }
    sonidoExclamacion();
    // irAUbicacion closes with mrOk, so going to the folder counts as false here.
    return ejecutaModal(*this) == mrYes;
}

void DialogAbrirArchivo::irAUbicacion()
{
    abreEnEscritorio(QUrl::fromLocalFile(QFileInfo(m_archivoNombre1).absolutePath()));
    done(mrOk);
}

void DialogAbrirArchivo::abrir()
{
    // The checks stop at the first failure, so the desktop is asked to open the path only if its
    // type is allowed and it is an existing file.
    if (!esTipoDescargaPermitido(m_archivoNombre1) || !QFileInfo(m_archivoNombre1).isFile() ||
        !abreEnEscritorio(QUrl::fromLocalFile(m_archivoNombre1))) {
        dialogoError(QStringLiteral("Problemas al Abrir Documento"),
                     QString::fromUtf8("El Documento no Contiene Información"), 0);
    }
    // Closes with mrYes after the error box too: the result tells which button was pressed, not
    // that the document opened.
    done(mrYes);
}

} // namespace cardo
