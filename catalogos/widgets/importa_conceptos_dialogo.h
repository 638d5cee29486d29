#pragma once

#include "foundation/xml_data_packet.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace cardo {

class DmCatalogos;

// The import of payroll concepts from a file: "Todos" or "Algunos" of the file's rows (several
// selected in the grid only with "Algunos"), written by OK after the questions and the one
// authoriser login of importaConceptos. A row the data module refuses shows its error and the
// dialog stays open; otherwise it closes.
class ImportarConceptos final : public QDialog
{
    Q_OBJECT
public:
    ImportarConceptos(DmCatalogos &dm, XmlDataPacket archivo, QWidget *parent = nullptr);

    QRadioButton *todos() const { return m_todos; }
    QRadioButton *algunos() const { return m_algunos; }
    QTableWidget *grid() const { return m_grid; }
    QPushButton *ok() const { return m_ok; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void todosAlgunos();
    void importa();

    DmCatalogos &m_dm;
    XmlDataPacket m_archivo;
    QRadioButton *m_todos;
    QRadioButton *m_algunos;
    QTableWidget *m_grid;
    QPushButton *m_ok;
};

// "Importar Conceptos" of the concepts screen: asks for the file, refuses an invalid one with its
// text under the screen's caption and shows the import dialog over its rows. Nothing happens when
// the file dialog is cancelled.
void importaConceptosDeArchivo(DmCatalogos &dm, QWidget &pantalla, const QString &caption);

} // namespace cardo
