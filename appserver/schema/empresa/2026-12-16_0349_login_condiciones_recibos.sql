-- The saved employee conditions (filters that reports, processes and the navigation of the main
-- window use) and the receipts of each payroll period as the stamping service left them.
--
-- This server neither calculates payrolls nor stamps receipts: PERIODO_RECIBOS holds what those
-- services would have recorded for a period, its receipts stamped, pending, waiting for a new
-- stamping or cancelling attempt and stamped in test mode, and whether its pre-payroll changed
-- after the last calculation (PR_PRE_MOD 'S'). A period without a row has every receipt of its
-- employees (NOMINA) pending and an unchanged pre-payroll.

CREATE TABLE QUERYS (
    QU_CODIGO VARCHAR(8) NOT NULL PRIMARY KEY,
    QU_DESCRIP VARCHAR(40) NOT NULL DEFAULT '',
    QU_FILTRO VARCHAR(255) NOT NULL DEFAULT '',
    QU_NIVEL SMALLINT NOT NULL DEFAULT 0,
    QU_NAVEGA CHAR(1) NOT NULL DEFAULT 'N',
    QU_ORDEN SMALLINT NOT NULL DEFAULT 0,
    QU_CANDADO CHAR(1) NOT NULL DEFAULT 'N',
    US_CODIGO INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE PERIODO_RECIBOS (
    PE_YEAR SMALLINT NOT NULL,
    PE_TIPO SMALLINT NOT NULL,
    PE_NUMERO SMALLINT NOT NULL,
    PR_TIMBRADAS INTEGER NOT NULL DEFAULT 0,
    PR_PENDIENTES INTEGER NOT NULL DEFAULT 0,
    PR_TIM_PEND INTEGER NOT NULL DEFAULT 0,
    PR_CAN_PEND INTEGER NOT NULL DEFAULT 0,
    PR_PRU_PEND INTEGER NOT NULL DEFAULT 0,
    PR_PRE_MOD CHAR(1) NOT NULL DEFAULT 'N',
    PRIMARY KEY (PE_YEAR, PE_TIPO, PE_NUMERO)
);
