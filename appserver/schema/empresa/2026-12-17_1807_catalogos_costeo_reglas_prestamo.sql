-- The costing catalogues (groups, criteria and the payroll concepts of each pair of group and
-- criterion) and the loan rules with the loan types each rule applies to.
--
-- A costing group's identifier and a loan rule's place in its list are the server's: a new row
-- comes without them and the write gives them.

CREATE TABLE COSTEO_GRUPO (
    GpoCostoID INTEGER UNIQUE,
    GpoCostoCodigo VARCHAR(10) NOT NULL PRIMARY KEY,
    GpoCostoNombre VARCHAR(50),
    GpoCostoActivo CHAR(1) NOT NULL DEFAULT 'S'
);

CREATE TABLE COSTEO_CRITERIO (
    CritCostoID INTEGER NOT NULL PRIMARY KEY,
    CritCostoNombre VARCHAR(50) NOT NULL,
    CritCostoActivo CHAR(1) NOT NULL DEFAULT 'S'
);

CREATE TABLE COSTEO_CONCEPTO (
    GpoCostoID INTEGER NOT NULL,
    CritCostoID INTEGER NOT NULL,
    CO_NUMERO INTEGER NOT NULL,
    PRIMARY KEY (GpoCostoID, CritCostoID, CO_NUMERO)
);

CREATE TABLE REGLAPREST (
    RP_CODIGO INTEGER NOT NULL PRIMARY KEY,
    RP_LETRERO VARCHAR(255) NOT NULL,
    RP_ACTIVO CHAR(1) NOT NULL DEFAULT 'S',
    RP_LIMITE INTEGER NOT NULL DEFAULT 0,
    RP_TOPE VARCHAR(255),
    RP_VAL_FEC CHAR(1) NOT NULL DEFAULT 'N',
    RP_PRE_STS SMALLINT NOT NULL DEFAULT 0,
    RP_LISTA CHAR(1) NOT NULL DEFAULT 'N',
    RP_EMP_STS SMALLINT NOT NULL DEFAULT 0,
    RP_ANT_INI INTEGER NOT NULL DEFAULT 0,
    RP_ANT_FIN INTEGER NOT NULL DEFAULT 0,
    QU_CODIGO VARCHAR(8),
    RP_FILTRO VARCHAR(255),
    RP_ORDEN INTEGER
);

CREATE TABLE PRESTAXREG (
    RP_CODIGO INTEGER NOT NULL,
    TB_CODIGO VARCHAR(1) NOT NULL,
    PRIMARY KEY (RP_CODIGO, TB_CODIGO)
);
