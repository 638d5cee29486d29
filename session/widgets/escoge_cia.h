#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace cardo {

class EscogeCiaFiltro;
class EscogeCiaGrid;
class EscogeCiaModelo;

// One row of the session's company list as the chooser shows it.
struct EmpresaEscoger
{
    QString codigo; // CM_CODIGO
    QString nombre; // CM_NOMBRE
    QString ctrlRl; // CM_CTRL_RL, the company type's code ("3DATOS", "3PRUEBA", ...)
};

// The chooser of the company to open. Test companies are hidden unless "Mostrar Pruebas" is
// checked; the search text narrows the list to the names that contain it.
class EscogeCia final : public VelaDlgModal
{
    Q_OBJECT
public:
    struct Datos
    {
        std::vector<EmpresaEscoger> empresas;
        QString actual; // the code of the list's current company
        // From the logged-in user's data.
        QString nombreUsuario;
        QString grupoUsuario;
        QString ultimaEntrada;
        QString versionProducto; // empty: the application's
    };

    explicit EscogeCia(Datos datos, QWidget *parent = nullptr);
    ~EscogeCia() override;

    // The code of the grid's current company; empty when the grid shows none.
    QString empresaActual() const;
    QTableView *grid() const;
    // Rows the grid shows.
    int filasVisibles() const;

    // OK on an empty grid tells that there is nothing to choose instead of closing.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void escogeDeGrid();
    void posiciona(const QString &codigo);
    void aseguraActual();
    void buscaCambio(const QString &texto);
    void ordenaPorTipo();

    Datos m_datos;
    EscogeCiaModelo *m_modelo;
    EscogeCiaFiltro *m_filtro;
    EscogeCiaGrid *m_grid;
    QLineEdit *m_busca;
    QCheckBox *m_demo;
    QLabel *m_nombreUsuario;
    QLabel *m_gruposUsuario;
    QLabel *m_ultimaEntrada;
    QLabel *m_versionInfo;
    bool m_ordenDescendente = true;
};

// What choosing a company asks of the session's company list.
struct EscogeCompaniaSesion
{
    std::function<std::vector<EmpresaEscoger>()> empresas;
    // The code of the company the list is positioned on.
    std::function<QString()> compania;
    // A company is open already.
    std::function<bool()> empresaAbierta;
    // Positions the list on a company; false when it has no such company.
    std::function<bool(const QString &codigo)> findCompany;
    std::function<QString()> nombreUsuario;
    std::function<QString()> grupoUsuario;
    std::function<QString()> ultimaEntrada;
    QString versionProducto;
};

// The company chooser, proposing sEmpresa when no company is open yet. True when the user chose
// a company: the session's list is then positioned on it; otherwise the list goes back to the
// company that was current before.
bool escogeCompania(const QString &sEmpresa, const EscogeCompaniaSesion &sesion);

} // namespace cardo
