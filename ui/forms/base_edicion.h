#pragma once

#include "foundation/client_data_set.h"
#include "session/derechos_acceso.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/edicion_comun.h"
#include "ui/forms/encabezado_forma.h"
#include "ui/forms/tipo_estado.h"

#include <QPointer>

class QAbstractItemView;

namespace cardo {

class BarraEdicion;
class DataSource;

// The base of every dialog that edits the records of one data set. A data module opens it from its
// data set's add or modify event through abreFormaEdicion; each show connects it (conectaDatos),
// lets typing start an edit only with the modify right, fills the header and focuses the first
// control. The toolbar and the buttons follow the data set's state: while editing, OK sends and
// "&Cancelar" cancels every pending change; otherwise "&Salir" (and Esc) leaves. OK does not
// close: after a good send the dialog is in browse mode on the record just saved (also when the
// save reads the data again or moves the cursor), and when the server refused a row the
// data set goes back to edit mode so that the user corrects it. Closing while editing asks the
// close warning. A closed dialog is hidden, not freed.
//
// Descendants put their controls in areaEdicion(), set indexDerechos, firstControl and the header
// kinds in their constructor, and implement conectaDatos() (the data module's Connect; the name
// keeps clear of QObject's connect).
class BaseEdicion : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BaseEdicion(QWidget *parent = nullptr);
    ~BaseEdicion() override;

    int indexDerechos() const { return m_indexDerechos; }
    void setIndexDerechos(int indice) { m_indexDerechos = indice; }
    QWidget *firstControl() const { return m_firstControl; }
    void setFirstControl(QWidget *control) { m_firstControl = control; }
    DataSetState modo() const { return m_modo; }
    bool insertInicial() const { return m_insertInicial; }
    void setTiposValorActivo(TipoEstado tipo1, TipoEstado tipo2);
    // A dialog that the program keeps and shows again may leave its controls showing the record
    // when it closes: its next showing binds them to the data set once more, and each shows its
    // field then (the very text it shows, it keeps, laid out as it is). Off by default: a dialog
    // with a grid or a list that follows the data source needs to let it go on closing.
    bool conservaControlesAlCerrar() const { return m_conservaControles; }
    void setConservaControlesAlCerrar(bool conserva) { m_conservaControles = conserva; }

    DataSource *dataSource() const { return m_dataSource; }
    BarraEdicion *barra() const { return m_barra; }
    EncabezadoForma *encabezado() const { return m_encabezado; }
    QWidget *areaEdicion() const { return m_areaEdicion; }

    virtual ServiciosForma::Encabezado getValoresActivos() const;
    virtual bool puedeBuscar() const;
    virtual void doLookup() {}

    ClientDataSet *dataSetEdicion() const;
    bool noHayDatos() const;
    bool editando() const { return m_modo == DataSetState::Edit || m_modo == DataSetState::Insert; }
    bool insertando() const { return m_modo == DataSetState::Insert; }
    void setModo(DataSetState modo);

    void doInsert();
    void doDelete();
    void doEdit();
    void doPrint();
    void doPrintForma();
    void doExportar();
    virtual void exportar();

    // The close query and the close: with pending edits the close warning decides.
    void reject() override;
    // The OK button sends; it never closes by itself.
    void accept() override;

protected:
    virtual void conectaDatos() = 0;
    virtual void desconectaDatos();
    virtual void agregar();
    virtual void borrar();
    virtual void modificar();
    virtual void imprimirForma();

    virtual bool checkDerechos(BitDerecho bit) const;
    bool noEditando() const { return !editando(); }
    virtual bool puedeAgregar(QString &mensaje) const;
    virtual bool puedeBorrar(QString &mensaje) const;
    virtual bool puedeModificar(QString &mensaje) const;
    virtual bool puedeImprimir(QString &mensaje) const;
    virtual void imprimir();
    virtual void cancelarCambios();
    virtual void enfocaPrimerControl();
    virtual void habilitaControles();
    // The dialog's shortcuts; true when the key was taken.
    virtual bool keyDown(int key, Qt::KeyboardModifiers modifiers);
    virtual void escribirCambios();

    void okClick();
    void cancelarClick();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void informa(const QString &mensaje) const;
    void dataSourceStateChange();
    void dataSourceDataChange();
    // The cancel of the Cancelar button while editing.
    void cancelaEdicion();
    // Closes without asking again.
    void cierra();

    int m_indexDerechos = 0;
    QPointer<QWidget> m_firstControl;
    DataSetState m_modo = DataSetState::Inactive;
    bool m_insertInicial = false;
    bool m_cerrando = false;
    bool m_conservaControles = false;
    TipoEstado m_tipo1 = TipoEstado::stNinguno;
    TipoEstado m_tipo2 = TipoEstado::stNinguno;
    DataSource *m_dataSource;
    BarraEdicion *m_barra;
    EncabezadoForma *m_encabezado;
    QWidget *m_areaEdicion;
};

// Opens an edit dialog kept in a form variable (created the first time) and gives its modal result.
template <class Forma> ModalResult abreFormaEdicion(QPointer<Forma> &forma)
{
    return abreDlgModal(forma);
}

// The same, then frees the dialog and empties the variable.
template <class Forma> ModalResult abreFormaEdicionLibera(QPointer<Forma> &forma)
{
    const LiberaForma<Forma> libera(forma);
    return abreDlgModal(forma);
}

} // namespace cardo
