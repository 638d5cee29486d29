-- What the loan and savings dialogs edit beside the sums: the loan's observations and the reason
-- a Fonacot loan left the schedule (0 "No aplica" for every other), and the savings subaccount.

ALTER TABLE PRESTAMO ADD COLUMN PR_OBSERVA VARCHAR(255);
ALTER TABLE PRESTAMO ADD COLUMN PR_FON_MOT SMALLINT DEFAULT 0;
ALTER TABLE AHORRO ADD COLUMN AH_SUB_CTA VARCHAR(30);
