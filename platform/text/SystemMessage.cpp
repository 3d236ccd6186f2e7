#include "platform/text/SystemMessage.h"

#include <cstring>
#include <locale.h>
#include <string.h>

CString FormatSystemMessage(int nError) {
    // The user's locale as the environment sets it, whatever the program's
    // own C locale is.
    const locale_t userLocale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    const char* pszText = userLocale ? strerror_l(nError, userLocale) : std::strerror(nError);
    CString strText;
    if (pszText && *pszText)
        strText = pszText;
    else
        strText.Format("Error %d", nError);
    if (userLocale)
        freelocale(userLocale);
    return strText;
}
