/*
 * Finds a row in a screen's data set by one typed value. buscaRegistro and buscaRegistroEntero are
 * the ways in: both stop at brVacio when there is nothing to search, send a code table to the grid
 * search of busqueda.h, and otherwise fill a Buscador and run it modally. The setters have to run
 * before the user presses OK, because accept works from the data set and field they store. The
 * outcome is the data set's new current row; neither function returns a value.
 */
#include "ui/search/buscador.h"

#include "foundation/client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/sonido.h"
#include "ui/search/busqueda.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace cardo {

static const char *const kBrNoExiste = "¡ No Existe !";

Buscador::Buscador(bool entero, QWidget *parent)
    : VelaDlgModal(parent)
    , m_entero(entero)
{
    setObjectName(entero ? QStringLiteral("BuscaEntero_DevEx") : QStringLiteral("Buscador_DevEx"));
    m_llaveLbl = new QLabel(areaCliente());
    m_codigo = new QLineEdit(areaCliente());
    m_codigo->setObjectName(QStringLiteral("Codigo"));
    m_llaveLbl->setBuddy(m_codigo);
    m_noExiste = new QLabel(QString::fromUtf8(kBrNoExiste), areaCliente());
    m_noExiste->setObjectName(QStringLiteral("NoExisteLBL"));
    m_noExiste->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_noExiste->hide();
    auto *layout = new QFormLayout(areaCliente());
    layout->setContentsMargins(12, 12, 12, 8);
    layout->addRow(m_llaveLbl, m_codigo);
    layout->addRow(QString(), m_noExiste);
    if (entero) {
        // Five digits keep the value at 99999 or less, so toInt in accept cannot overflow. An
        // empty box also passes the validator and is searched as 0.
        m_codigo->setMaxLength(5);
        m_codigo->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_codigo));
        ok()->setToolTip(QStringLiteral("Buscar Registro"));
        ok()->setDefault(true);
        cancelar()->setToolTip(QString::fromUtf8("Abandonar Búsqueda y Salir"));
    }
    resize(320, 120);
    // textEdited reports the user's edits and not setText, so rewriting the box here does not call
    // this handler again. With "O'" typed and the caret at 2, the box becomes "O" and the caret
    // goes to 1; setText alone would leave the caret at the end of the text.
    connect(m_codigo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        m_noExiste->hide();
        if (texto.contains(QLatin1Char('\''))) {
            const int caret = m_codigo->cursorPosition();
            m_codigo->setText(QString(texto).remove(QLatin1Char('\'')));
            m_codigo->setCursorPosition(std::max(0, caret - 1));
        }
    });
}

void Buscador::setNombreLlave(const QString &nombre)
{
    m_llaveLbl->setText(nombre + QLatin1Char(':'));
}

void Buscador::setNombreTabla(const QString &nombre)
{
    setWindowTitle(QStringLiteral("Buscar ") + nombre);
}

void Buscador::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    m_codigo->setFocus(Qt::OtherFocusReason);
}

// The base accept, which closes the dialog, is reached after a successful locate and not
// otherwise. A miss keeps the dialog open with the focus back in the box for another try, and
// without a data set OK does nothing.
void Buscador::accept()
{
    if (m_dataset == nullptr) {
        return;
    }
    LocateOptions opciones;
    opciones.partialKey = true;
    if (m_entero) {
        opciones.partialKey = true;
        m_encontrado = m_dataset->locate(m_campo, QVariant(m_codigo->text().toInt()), opciones);
    } else {
        opciones.caseInsensitive = true;
        m_encontrado = m_dataset->locate(m_campo, QVariant(m_codigo->text()), opciones);
    }
    if (m_encontrado) {
        VelaDlgModal::accept();
        return;
    }
    sonidoExclamacion();
    m_noExiste->show();
    m_codigo->setFocus(Qt::OtherFocusReason);
}

// True tells the caller to stop, the information box having been shown already. An inactive data
// set counts as empty.
static bool brVacio(const QString &nombreLlave, ClientDataSet &dataSet)
{
    if (dataSet.isActive() && !dataSet.isEmpty()) {
        return false;
    }
    dialogoInformacion(QString::fromUtf8("Búsqueda de ") + nombreLlave,
                       QStringLiteral("No Hay Datos Para Buscar"), 0);
    return true;
}

void buscaRegistro(const QString &nombreLlave, const QString &nombreTabla, const QString &campo,
                   ClientDataSet &dataSet)
{
    if (brVacio(nombreLlave, dataSet)) {
        return;
    }
    // The copy takes the search's filter and captions, so the screen's own table is not touched
    // until a code comes back. It needs the lookup settings too, because the search reads its key,
    // description, active and level fields from the table it is given. campo and nombreTabla play
    // no part here: the chosen code is located by the table's own key field.
    if (auto *tabla = dynamic_cast<VelaLookupDataSet *>(&dataSet)) {
        VelaLookupDataSet copia;
        copia.setData(tabla->data());
        copia.setLookupName(tabla->lookupName());
        copia.setLookupKeyField(tabla->lookupKeyField());
        copia.setLookupDescriptionField(tabla->lookupDescriptionField());
        copia.setLookupActivoField(tabla->lookupActivoField());
        copia.setLookupConfidenField(tabla->lookupConfidenField());
        copia.onLookupDescription = tabla->onLookupDescription;
        QString codigo;
        QString descripcion;
        if (muestraBusqueda(copia, QString(), codigo, descripcion, false, false, true) &&
            !codigo.trimmed().isEmpty()) {
            tabla->locate(tabla->lookupKeyField(), QVariant(codigo));
        }
        return;
    }
    Buscador forma(false);
    forma.setDataset(&dataSet);
    forma.setCampo(campo);
    forma.setNombreLlave(nombreLlave);
    forma.setNombreTabla(nombreTabla);
    ejecutaModal(forma);
}

void buscaRegistroEntero(const QString &nombreLlave, const QString &nombreTabla, const QString &campo,
                         ClientDataSet &dataSet)
{
    if (brVacio(nombreLlave, dataSet)) {
        return;
    }
    // Tested before the digits-only form is built, so a code table gets the same grid search from
    // either function.
    if (dynamic_cast<VelaLookupDataSet *>(&dataSet) != nullptr) {
        buscaRegistro(nombreLlave, nombreTabla, campo, dataSet);
        return;
    }
    Buscador forma(true);
    forma.setDataset(&dataSet);
    forma.setCampo(campo);
    forma.setNombreLlave(nombreLlave);
    forma.setNombreTabla(nombreTabla);
    ejecutaModal(forma);
}

} // namespace cardo
