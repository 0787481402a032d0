/*
 * Resource numbers fall in blocks from 3501, 3511 and 3521, each opening with a host dialog number
 * followed by its grid control's number.
 */
#pragma once
// Identifiers of the grid editor tests' resources.

#define IDD_GEHOST 3501
#define IDC_GEGRID 3502
#define IDD_GECOLUMNS 3503
#define IDC_GENAME 3504
#define IDC_GECOUNT 3505
#define IDC_GENOTE 3506
#define IDD_GESPINHOST 3511
#define IDC_GESPINGRID 3512
#define IDD_GESPINCOLUMNS 3513
#define IDC_GESPININT 3514
#define IDC_GESPINREAL 3515
#define IDD_GEBIGHOST 3521
#define IDC_GEBIGGRID 3522
