#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace cardo {

class ClientDataSet;
class DataSetTableModel;

// What the edit dialogs share: the look of their Cancelar button in its two roles, sending and
// cancelling the pending changes of their data set, and moving through an editable grid.

// A text of a form's source, kept there in UTF-8.
inline QString textoForma(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A label of a control placed by hand on a page: at x, y, the width given and a line's height,
// aligned right against the control, whose hot letter moves the focus there.
QLabel *etiquetaDe(const QString &texto, QWidget *control, QWidget *padre, int x, int y, int ancho,
                   int alto = 22);

// Cancelar while there are changes to cancel: the cancel glyph with its caption and hint.
void botonComoCancelar(QPushButton &boton, const QString &caption, const QString &hint);
// Cancelar when nothing is pending: the leave glyph with its caption and hint.
void botonComoSalir(QPushButton &boton, const QString &caption, const QString &hint);
// Gives Cancelar one size for both roles, the larger of the two with their glyphs (never under
// the minimum it has), measured again when its font or style changes: turning it from one role
// to the other then changes no size, and the dialog is not laid out again on every edit that
// starts or ends. Once per button; later calls do nothing.
void dimensionaBotonCancelar(QPushButton &boton, const QString &captionCancelar, const QString &captionSalir);
// The focus to OK when it is enabled, else to Cancelar.
void enfocaBotonSalidaDe(QPushButton &ok, QPushButton &cancelar);

// Sends the data set's changes (the data module's send for a VelaClientDataSet; a post of the row
// being edited otherwise).
void enviaCambiosDataSet(ClientDataSet &dataSet);
// Cancels the row being edited and every pending change of the data set.
void cancelaCambiosDataSet(ClientDataSet &dataSet);

// The next column after the current one, in the order the header shows them, that is shown and
// may be written; primerColumna when none is left up to the last one shown.
int siguienteColumnaEditable(const QTableView &grid, const DataSetTableModel &modelo, int primerColumna);

// The look and keys of an editable grid of a dialog: one cell selected at a time, Tab between
// cells, the current row drawn by RenglonActualDelegate, the row indicator, the grey titles.
void preparaGridEdicion(QTableView &grid);

// Frees the form of a form variable and empties it when it goes out of scope.
template <class Forma> class LiberaForma final
{
public:
    explicit LiberaForma(QPointer<Forma> &forma)
        : m_forma(forma)
    {}
    ~LiberaForma()
    {
        delete m_forma.data();
        m_forma = nullptr;
    }
    LiberaForma(const LiberaForma &) = delete;
    LiberaForma &operator=(const LiberaForma &) = delete;

private:
    QPointer<Forma> &m_forma;
};

} // namespace cardo
