-- A live code or document number stands on one row: a generated column that is NULL for a
-- deleted row, under a unique key. scripts/db upgrade reads the live codes from the generated
-- columns below: before this step it lists the live rows that share one and stops, and with
-- --settle-codes gives the later ones new codes first.
ALTER TABLE qoAPMSup
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMSup`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPMSup_KdLive (KdLive);
ALTER TABLE qoAPTBeli
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(255) AS (if(`Hapus` = 0 and `BuktiTBeli` <> '',`BuktiTBeli`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPTBeli_BuktiLive (BuktiLive);
ALTER TABLE qoAPTBHut
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(255) AS (if(`Hapus` = 0 and `BuktiTBHut` <> '',`BuktiTBHut`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPTBHut_BuktiLive (BuktiLive);
ALTER TABLE qoAPTDPSup
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(100) AS (if(`Hapus` = 0 and `BuktiTDPSup` <> '',`BuktiTDPSup`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPTDPSup_BuktiLive (BuktiLive);
ALTER TABLE qoAPTKorHut
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(255) AS (if(`Hapus` = 0 and `BuktiTKorHut` <> '',`BuktiTKorHut`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPTKorHut_BuktiLive (BuktiLive);
ALTER TABLE qoAPTPO
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(255) AS (if(`Hapus` = 0 and `BuktiTPO` <> '',`BuktiTPO`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPTPO_BuktiLive (BuktiLive);
ALTER TABLE qoAPTRBeli
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(255) AS (if(`Hapus` = 0 and `BuktiTRBeli` <> '',`BuktiTRBeli`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPTRBeli_BuktiLive (BuktiLive);
ALTER TABLE qoAPTSASup
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(255) AS (if(`Hapus` = 0 and `BuktiTSASup` <> '',`BuktiTSASup`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoAPTSASup_BuktiLive (BuktiLive);
ALTER TABLE qoARMCust
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMCust`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoARMCust_KdLive (KdLive);
ALTER TABLE qoARMSales
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMSales`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoARMSales_KdLive (KdLive);
ALTER TABLE qoGLMCurrency
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMCurrency`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoGLMCurrency_KdLive (KdLive);
ALTER TABLE qoGLMFixedAsset
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMFixedAsset`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoGLMFixedAsset_KdLive (KdLive);
ALTER TABLE qoGLMJenisPrk
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMJenisPrk`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoGLMJenisPrk_KdLive (KdLive);
ALTER TABLE qoGLMPrk
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Periode` = 0 and `Hapus` = 0,`KdMPrk`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoGLMPrk_KdLive (KdLive);
ALTER TABLE qoGLMTemplate
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMTemplate`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoGLMTemplate_KdLive (KdLive);
ALTER TABLE qoGLTJurnal
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(255) AS (if(`Hapus` = 0,`BuktiTJurnal`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoGLTJurnal_BuktiLive (BuktiLive);
ALTER TABLE qoINMBrg
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMBrg`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoINMBrg_KdLive (KdLive);
ALTER TABLE qoINMJenisBrg
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMJenisBrg`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoINMJenisBrg_KdLive (KdLive);
ALTER TABLE qoINMKategoriBrg
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMKategoriBrg`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoINMKategoriBrg_KdLive (KdLive);
ALTER TABLE qoINMMerk
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMMerk`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoINMMerk_KdLive (KdLive);
ALTER TABLE qoINMStn
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMStn`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoINMStn_KdLive (KdLive);
ALTER TABLE qoINTPenyesuaian
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(255) AS (if(`Hapus` = 0,`BuktiTPenyesuaian`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoINTPenyesuaian_BuktiLive (BuktiLive);
ALTER TABLE qoKBMBank
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMBank`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoKBMBank_KdLive (KdLive);
ALTER TABLE qoKBMGiroK
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMGiroK`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoKBMGiroK_KdLive (KdLive);
ALTER TABLE qoKBMGiroM
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMGiroM`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoKBMGiroM_KdLive (KdLive);
ALTER TABLE qoKBMKas
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMKas`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoKBMKas_KdLive (KdLive);
ALTER TABLE qoKBMRek
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMRek`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoKBMRek_KdLive (KdLive);
ALTER TABLE qoKBTCairGiro
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(100) AS (if(`Hapus` = 0,`BuktiTCairGiro`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoKBTCairGiro_BuktiLive (BuktiLive, MK);
ALTER TABLE qoKBTTransfer
  ADD COLUMN IF NOT EXISTS BuktiLive VARCHAR(100) AS (if(`Hapus` = 0,`BuktiTTransfer`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoKBTTransfer_BuktiLive (BuktiLive, MK);
ALTER TABLE qoSYMLevel
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) AS (if(`Hapus` = 0,`KdMLevel`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoSYMLevel_KdLive (KdLive);
-- A user name compares case-sensitively.
ALTER TABLE qoSYMUser
  MODIFY COLUMN KdMUser VARCHAR(100) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS KdLive VARCHAR(100) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin AS (if(`Hapus` = 0,`KdMUser`,NULL)) PERSISTENT AFTER Keterangan,
  ADD UNIQUE KEY IF NOT EXISTS UX_qoSYMUser_KdLive (KdLive);
-- A giro stands at most once in one clearing.
ALTER TABLE qoKBTCairGiroD ADD UNIQUE KEY IF NOT EXISTS UX_qoKBTCairGiroD_Giro (IdTCairGiro, IdMGiro);
