#pragma once

#include "foundation/ole_variant.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/edicion_comun.h"
#include "ui/forms/encabezado_forma.h"
#include "ui/forms/tipo_estado.h"

#include <QPointer>

namespace cardo {

class BarraEdicion;
class ClientDataSet;
class DataSource;
class VelaDbGrid;

// The modal dialog in which many records of one data set are captured or corrected in an
// editable grid and saved together. Enter goes from column to column and then to the next row,
// appending a row at the end when permiteAltas; OK sends every pending change at once and leaves
// (unless cierraAlGrabar says to stay). When the server refuses rows the dialog moves to the first
// refused row and stays open; once the user has corrected and sent them all, it offers to leave.
// With indexDerechos 0 every right is granted; a refused right does nothing, silently.
//
// Descendants declare the grid's data in conectaDatos() (the data module's Connect; the name
// keeps clear of QObject's connect).
class BaseGridEdicion : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit BaseGridEdicion(QWidget *parent = nullptr);
    ~BaseGridEdicion() override;

    const OleVariant &general() const { return m_general; }
    void setGeneral(const OleVariant &general) { m_general = general; }
    int indexDerechos() const { return m_indexDerechos; }
    void setIndexDerechos(int indice) { m_indexDerechos = indice; }
    bool permiteAltas() const { return m_permiteAltas; }
    void setPermiteAltas(bool on) { m_permiteAltas = on; }
    int primerColumna() const { return m_primerColumna; }
    void setPrimerColumna(int column) { m_primerColumna = column; }
    bool huboCambios() const { return m_huboCambios; }
    bool huboErrores() const { return m_huboErrores; }
    void setTiposValorActivo(TipoEstado tipo1, TipoEstado tipo2);

    DataSource *dataSource() const { return m_dataSource; }
    VelaDbGrid *grid() const { return m_grid; }
    BarraEdicion *barra() const { return m_barra; }
    EncabezadoForma *encabezado() const { return m_encabezado; }
    ClientDataSet *dataSetEdicion() const;

    virtual int siguienteColumna() const;
    virtual ServiciosForma::Encabezado getValoresActivos() const;

    virtual bool hayCambios() const;
    virtual bool cierraAlCancelar() const;
    // Whether OK leaves once every change was sent (the base: yes). A grid that stays open for
    // the next capture answers false: its buttons follow the state that remains.
    virtual bool cierraAlGrabar() const { return true; }
    virtual bool puedeAgregar() const;
    virtual bool puedeBorrar() const;
    virtual bool puedeModificar() const;
    virtual bool puedeImprimir() const;

    virtual void agregar();
    virtual void borrar();
    virtual void modificar();
    virtual void exportar();
    virtual void buscar() {}
    virtual void imprimir();
    void imprimirPantalla();

    void seleccionaPrimeraColumna();
    void siguienteRenglon();
    bool enGridEdicion() const;
    void borraCelda();
    void enfocaBotonSalida();

    void reject() override;
    void accept() override;

protected:
    virtual void conectaDatos() = 0;
    virtual void desconectaDatos();
    virtual void escribirCambios();
    virtual void cancelarCambios();
    virtual void habilitaControles();
    // The grid's keys; true when the key was taken.
    virtual bool keyDown(int key, Qt::KeyboardModifiers modifiers);

    void habilitaBotones();
    void setHuboCambios(bool value);
    void okClick();
    void cancelarClick();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dataSourceStateChange();
    void avanzaColumna();
    // To the next row on the column given, a row being edited posted first. With dejaEnColumna,
    // where the cell does not reach a next row it is left on the column in the row it was on.
    void siguienteRenglonEn(int column, bool dejaEnColumna);
    void cierra();

    OleVariant m_general;
    int m_indexDerechos = 0;
    bool m_permiteAltas = true;
    int m_primerColumna = 0;
    bool m_huboCambios = false;
    bool m_huboErrores = false;
    bool m_inicial = true;
    bool m_cerrando = false;
    TipoEstado m_tipo1 = TipoEstado::stNinguno;
    TipoEstado m_tipo2 = TipoEstado::stNinguno;
    DataSource *m_dataSource;
    BarraEdicion *m_barra;
    EncabezadoForma *m_encabezado;
    VelaDbGrid *m_grid;
};

// Creates the dialog into the variable, hands it the free value, shows it modally and frees it
// afterwards in all cases.
template <class Forma> ModalResult abreGridEdicion(QPointer<Forma> &forma, const OleVariant &general)
{
    forma = new Forma();
    const LiberaForma<Forma> libera(forma);
    forma->setGeneral(general);
    return ejecutaModal(*forma);
}

} // namespace cardo
