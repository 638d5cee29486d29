#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QWidget;

namespace cardo {

class VelaDbGrid;

// An editor that floats over the focused cell of one column of an editable grid: a date editor
// (VelaFecha) or a list (VelaKeyCombo). It is placed on the cell's rectangle, one column width
// plus 2 pixels wide, while that cell is the grid's current one, and hidden when the grid leaves
// the column. What it holds goes to the field at once; a character typed on the grid's cell is
// re-sent to it (a disabled editor discards it). Enter or Tab in the editor returns the focus to
// the grid on the next column. Another widget (a search button) floats at the cell's corner.
class EditorFlotante final : public QObject
{
    Q_OBJECT
public:
    // The editor moves into a holder over the grid, a child of the grid's parent; the grid and the
    // editor outlive this object.
    EditorFlotante(VelaDbGrid &grid, const QString &campo, QWidget *editor);

    QWidget *editor() const { return m_editor; }
    const QString &campo() const { return m_campo; }
    // A date editor or a list (anything else, a button, only floats over the cell).
    bool esEditor() const;
    // True when the grid's current cell is on the editor's column.
    bool enColumna() const;
    // Places (or hides) the editor for the grid's current cell.
    void coloca();
    // A character typed on the grid: taken (sent to the editor) when the cell is on the column.
    bool tomaTecla(const QKeyEvent &event);

signals:
    // Enter or Tab in the editor: the grid has the focus again.
    void regresa();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void leeCampo();
    void escribeCampo();
    // The editor's height from its size hint, kept until its font or style changes.
    int altoEditor();

    VelaDbGrid &m_grid;
    QString m_campo;
    QPointer<QWidget> m_editor;
    // The editor's parent, of the editor's size over the cell.
    QWidget *m_anfitrion;
    bool m_leyendo = false;
    bool m_modificado = false;
    int m_altoEditor = -1;
    // The date editor's text as leeCampo left it.
    QString m_textoLeido;
};

} // namespace cardo
